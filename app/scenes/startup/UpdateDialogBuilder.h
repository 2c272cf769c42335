#pragma once

namespace engine {
class GameObject;
}
class UiKit;

// The update prompt's template: its dialog (title, message, update and cancel buttons over a shade),
// hidden, on a canvas of its own over the scenes' canvases.
class UpdateDialogBuilder {
 public:
  static constexpr int kSortingOrder = 510;

  // Builds the template ("InAppUpdateDialog", carrying InAppUpdateDialog).
  static engine::GameObject* Build(const UiKit& kit);
};
