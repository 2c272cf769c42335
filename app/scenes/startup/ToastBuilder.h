#pragma once

namespace engine {
class GameObject;
}
class UiKit;

// The toast's template: a dark strip with a line of text near the bottom, or over the top bar when a
// button lies near the bottom, over the loading screen. It never takes the player's touches.
class ToastBuilder {
 public:
  static constexpr int kSortingOrder = 2000;
  // The holder's places, anchored heights from the screen's centre.
  static constexpr float kLow = -620;
  static constexpr float kTop = 865;

  // Builds the template ("Toast", carrying ToastUIScript).
  static engine::GameObject* Build(const UiKit& kit);
};
