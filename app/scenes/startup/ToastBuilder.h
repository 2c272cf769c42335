#pragma once

namespace engine {
class GameObject;
}
class UiKit;

// The toast's template: a dark strip with one line of text near the bottom, over the loading screen.
// It never takes the player's touches.
class ToastBuilder {
 public:
  static constexpr int kSortingOrder = 2000;

  // Builds the template ("Toast", carrying ToastUIScript).
  static engine::GameObject* Build(const UiKit& kit);
};
