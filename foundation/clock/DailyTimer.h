#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

// A 24-hour countdown measured from a stored last play time. When it becomes active it works out the
// seconds left in the running 24-hour period (reporting a new day when one or more have ended; a stored
// time that is unreadable, UnixStamp, counts as one day ago: a new day and a new period from now); then,
// once per second of game time, on the fixed step, it counts down and passes the remaining time as
// text to CallbackUpdate, starting a new period when the count runs out. Set both callbacks before the
// timer first becomes active. Main thread only.
class DailyTimer : public engine::Component {
  ENGINE_COMPONENT(DailyTimer)

 public:
  static constexpr const char* LAST_PLAY_TIME_KEY = "DailyTimmer_LAST_PLAY_TIME_KEY";
  static constexpr int totalSecondInADay = 86400;

  // Set in the scene: the timer may move the stored last play time to the start of a new period.
  bool isCanEditLastTimePlay = false;

  // Both may be empty. They run inside the timer's hooks and may deactivate or destroy the timer.
  void SetCallbacksUpdateTime(std::function<void(const std::string&)> CallbackUpdate,
                              std::function<void()> CallbackGoToNextDay);

  // "hh : mm : ss", each part with at least two digits.
  static std::string ConvertToTimeString(int timer);

  // Seconds left in the running period.
  int currentTime() const { return currentTime_; }

 protected:
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  std::function<void(const std::string&)> callbackUpdate_;
  std::function<void()> callbackGoToNextDay_;
  int currentTime_ = 0;
  int64_t countTimeNextUpdate_ = 1;  // the whole game-clock second of the next tick
};
