/*
 * Follows touches frame by frame and turns a long enough drag into one swipe event. Began sets
 * both points, Moved updates fingerDown and measures it against fingerUp, which serves as the
 * reference point, and CheckSwipe picks the direction. stopTouch blocks further swipes until a
 * touch ends.
 */
#include "gameplay/input/SwipeDetector.h"

#include <cmath>

#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace OstrevStudio::Scripts {

void SwipeDetector::Update() {
  engine::Input* input = engine::Input::Current();
  if (!input) return;
  const engine::EventSystem& events = input->eventSystem();
  // A copy: a listener may queue input or do anything else.
  const std::vector<engine::Touch> touches = input->touches();
  for (const engine::Touch& touch : touches) {
    if (events.IsPointerOverUI(touch.fingerId)) continue;
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        fingerDown = touch.position;
        fingerUp = touch.position;
        fingerDownTime = engine::WallClock::Now();
        break;
      case engine::TouchPhase::Moved:
        fingerDown = touch.position;
        if (!stopTouch && engine::Vec2::Distance(fingerUp, fingerDown) > kSwipeDistance) {
          if (isSwipe) CheckSwipe();
          // Set even when isSwipe is false, so a drag begun over a menu's closing does not fire
          // once swipes come back on.
          stopTouch = true;
        }
        break;
      case engine::TouchPhase::Ended:
        stopTouch = false;
        fingerDown = touch.position;
        fingerUpTime = engine::WallClock::Now();
        break;
      case engine::TouchPhase::Stationary:
      case engine::TouchPhase::Canceled:
        break;
    }
  }
}

void SwipeDetector::CheckSwipe() {
  const float dx = fingerDown.x - fingerUp.x;
  const float dy = fingerDown.y - fingerUp.y;
  // Measured from here on; taken before raising, so a listener sees the detector settled.
  fingerUp = fingerDown;
  // A drag of 150 across and 140 up is about 205 long and counts as right. Travel above 200 puts
  // more than 141 on the longer axis, so the default threshold of 100 is always passed; a higher
  // one can leave a drag without an event.
  if (std::fabs(dx) > swipeThreshold && std::fabs(dx) >= std::fabs(dy)) {
    if (dx > 0)
      onSwipeRight.Invoke();
    else if (dx < 0)
      onSwipeLeft.Invoke();
  } else if (std::fabs(dy) > swipeThreshold) {
    if (dy > 0)
      onSwipeUp.Invoke();
    else if (dy < 0)
      onSwipeDown.Invoke();
  }
}

}  // namespace OstrevStudio::Scripts
