#pragma once
#include "engine/math/Vec2.h"

namespace engine {

// The phase of a touch in the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the device screen in the current frame. Positions are device-screen pixels
// (1080 x 1920, origin bottom left, y up); deltaPosition is the travel since the previous frame.
struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
