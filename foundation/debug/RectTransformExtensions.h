#pragma once

namespace engine {
class RectTransform;
}

// Edge-offset setters of a UI rect: each moves one edge of the rect relative to its anchors and keeps
// the other three edges where they are (the rect's size and position change to suit).
class RectTransformExtensions {
 public:
  // Left edge `left` units right of the lower-left anchor.
  static void SetLeft(engine::RectTransform* rt, float left);
  // Right edge `right` units left of the upper-right anchor.
  static void SetRight(engine::RectTransform* rt, float right);
  // Top edge `top` units below the upper-right anchor.
  static void SetTop(engine::RectTransform* rt, float top);
  // Bottom edge `bottom` units above the lower-left anchor.
  static void SetBottom(engine::RectTransform* rt, float bottom);
};
