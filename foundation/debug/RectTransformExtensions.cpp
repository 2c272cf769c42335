/*
 * Moves one edge of a rect by converting its position, size and pivot to corner offsets and back.
 * Each public setter replaces one coordinate of a corner and passes the other through as it was;
 * the corner setter then changes size and position together so that the opposite corner stays put.
 * A null rect is ignored.
 */
#include "foundation/debug/RectTransformExtensions.h"

#include "engine/math/Vec2.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::RectTransform;
using engine::Vec2;

// The lower-left corner relative to the lower-left anchor.
Vec2 OffsetMin(const RectTransform& rt) {
  Vec2 p = rt.anchoredPosition(), size = rt.sizeDelta(), pivot = rt.pivot();
  return {p.x - size.x * pivot.x, p.y - size.y * pivot.y};
}

// The upper-right corner relative to the upper-right anchor.
Vec2 OffsetMax(const RectTransform& rt) {
  Vec2 p = rt.anchoredPosition(), size = rt.sizeDelta(), pivot = rt.pivot();
  return {p.x + size.x * (1 - pivot.x), p.y + size.y * (1 - pivot.y)};
}

void SetOffsetMin(RectTransform& rt, Vec2 value) {
  Vec2 old = OffsetMin(rt), pivot = rt.pivot();
  Vec2 d{value.x - old.x, value.y - old.y};
  Vec2 size = rt.sizeDelta(), p = rt.anchoredPosition();
  // With width 100, pivot 0.5 and x 0 the left offset is -50. Moving it to -30 makes d 20, the
  // width 80 and x 10, so the right offset is still 10 + 40 = 50.
  rt.SetSizeDelta({size.x - d.x, size.y - d.y});
  rt.SetAnchoredPosition({p.x + d.x * (1 - pivot.x), p.y + d.y * (1 - pivot.y)});
}

void SetOffsetMax(RectTransform& rt, Vec2 value) {
  Vec2 old = OffsetMax(rt), pivot = rt.pivot();
  Vec2 d{value.x - old.x, value.y - old.y};
  Vec2 size = rt.sizeDelta(), p = rt.anchoredPosition();
  rt.SetSizeDelta({size.x + d.x, size.y + d.y});
  // The pivot moves by only its share of the growth, which keeps the lower-left corner in place.
  rt.SetAnchoredPosition({p.x + d.x * pivot.x, p.y + d.y * pivot.y});
}

}  // namespace

void RectTransformExtensions::SetLeft(RectTransform* rt, float left) {
  if (rt) SetOffsetMin(*rt, {left, OffsetMin(*rt).y});
}

void RectTransformExtensions::SetRight(RectTransform* rt, float right) {
  // The upper-right offset grows outward, so an inset of 10 is stored as -10.
  if (rt) SetOffsetMax(*rt, {-right, OffsetMax(*rt).y});
}

void RectTransformExtensions::SetTop(RectTransform* rt, float top) {
  if (rt) SetOffsetMax(*rt, {OffsetMax(*rt).x, -top});
}

void RectTransformExtensions::SetBottom(RectTransform* rt, float bottom) {
  if (rt) SetOffsetMin(*rt, {OffsetMin(*rt).x, bottom});
}
