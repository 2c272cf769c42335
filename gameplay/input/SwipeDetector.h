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

  SwipeDetector() = default;
  // Copies the settings; listeners and touch state stay behind.
  SwipeDetector(const SwipeDetector& other);

  float swipeThreshold = 100;  // minimum travel along the dominant axis, device pixels
  float timeThreshold = 1;     // seconds; kept, not applied
  // Process-wide: while false no swipe event is raised. True at start-up; menus clear it.
  static inline bool isSwipe = true;

  // Raised from the frame update; listeners may do anything but must not destroy this detector.
  engine::UiEvent<> onSwipeLeft;
  engine::UiEvent<> onSwipeRight;
  engine::UiEvent<> onSwipeUp;
  engine::UiEvent<> onSwipeDown;

  engine::Vec2 fingerDown;
  LocalTime fingerDownTime{};
  engine::Vec2 fingerUp;
  LocalTime fingerUpTime{};  // the zero time until a touch has ended
  bool stopTouch = false;

 protected:
  void Update() override;

 private:
  void CheckSwipe();
};

}  // namespace OstrevStudio::Scripts
