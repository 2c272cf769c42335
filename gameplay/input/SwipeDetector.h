#pragma once
#include <chrono>

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiEvent.h"

namespace OstrevStudio::Scripts {

// Turns the touches of engine::Input::Current() into four swipe events, in its frame update. A touch
// fires at most one swipe: once it has travelled more than 200 device pixels from its reference
// point, the dominant axis (horizontal on a tie) decides the direction, provided that axis travelled
// more than swipeThreshold. The detector is then spent until a touch ends. One set of state serves
// every finger; every phase of a touch that lies over a UI element is ignored. While isSwipe is false
// a swipe raises nothing but still spends the touch. Swipes are not limited in duration: the touch
// times are recorded only.
class SwipeDetector : public engine::Component {
  ENGINE_COMPONENT(SwipeDetector)

 public:
  using LocalTime = std::chrono::system_clock::time_point;
  // Travel from the reference point that makes a touch a swipe, in device pixels.
  static constexpr float kSwipeDistance = 200;

  float swipeThreshold = 100;  // minimum travel along the dominant axis, device pixels
  float timeThreshold = 1;     // seconds; kept, not applied
  // Process-wide: while false no swipe event is raised. True at start-up; menus clear it.
  static inline bool isSwipe = true;

  // Raised from the frame update; listeners may do anything but must not destroy this detector.
  // Listeners and touch state are not copied.
  engine::PlayState<engine::UiEvent<>> onSwipeLeft;
  engine::PlayState<engine::UiEvent<>> onSwipeRight;
  engine::PlayState<engine::UiEvent<>> onSwipeUp;
  engine::PlayState<engine::UiEvent<>> onSwipeDown;

  engine::PlayState<engine::Vec2> fingerDown;
  engine::PlayState<LocalTime> fingerDownTime;
  engine::PlayState<engine::Vec2> fingerUp;
  engine::PlayState<LocalTime> fingerUpTime;  // the zero time until a touch has ended
  engine::PlayState<bool> stopTouch;

 protected:
  void Update() override;

 private:
  void CheckSwipe();
};

}  // namespace OstrevStudio::Scripts
