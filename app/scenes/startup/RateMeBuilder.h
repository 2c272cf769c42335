#pragma once

namespace engine {
class GameObject;
}
class UiKit;

// The rating prompt's template: its own dialog (the question and the rate, not-now and never
// buttons over a shade), hidden, on a canvas of its own over the scenes' canvases.
class RateMeBuilder {
 public:
  static constexpr int kSortingOrder = 500;

  // Builds the template ("RateMeDialog", carrying RateMeDialog).
  static engine::GameObject* Build(const UiKit& kit);
};
