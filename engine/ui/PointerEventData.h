#pragma once
#include "engine/math/Vec2.h"

namespace engine {

// What a UI pointer handler is told. Positions are canvas units (== device-screen pixels).
struct PointerEventData {
  Vec2 position;       // where the pointer is now
  int pointerId = 0;   // the finger id; Input::kRightMousePointerId / kMiddleMousePointerId for those
  int button = 0;      // 0 left (every touch), 1 right, 2 middle
  Vec2 delta;          // travel since the previous frame (drag events)
  Vec2 pressPosition;  // where the pointer went down
};

}  // namespace engine
