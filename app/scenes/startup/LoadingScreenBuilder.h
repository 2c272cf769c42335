#pragma once

namespace engine {
class GameObject;
}
class UiKit;

// The loading screen's template: the game's title, the progress bar with its percentage, the
// "LOADING" word and the version, over a background that takes every touch. It fades in as it shows
// and out on the animator's "Hide" trigger.
class LoadingScreenBuilder {
 public:
  static constexpr int kSortingOrder = 1000;  // over every scene's canvas

  // Builds the template ("LoadingScreen", carrying LoadingScreen).
  static engine::GameObject* Build(const UiKit& kit);
};
