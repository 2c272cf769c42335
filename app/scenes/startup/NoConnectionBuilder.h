#pragma once

namespace engine {
class GameObject;
}
class UiKit;

// The no-connection dialog's template: title, message and an OK button over a shade, hidden, on a
// canvas of its own over the scenes' canvases and the other prompts.
class NoConnectionBuilder {
 public:
  static constexpr int kSortingOrder = 520;

  // Builds the template ("NetworkChecking", carrying NetworkChecking).
  static engine::GameObject* Build(const UiKit& kit);
};
