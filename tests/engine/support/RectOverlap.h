#pragma once
#include "engine/math/Rect.h"

namespace engine_test {

// Whether two rectangles share some area; rectangles that only touch do not.
inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace engine_test
