#pragma once
#include <chrono>
#include <functional>

namespace engine {

// The wall clock (UTC). Game code reads it here so that tests can fix the date and time.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  // Replaces the clock; an empty function restores the system clock.
  static void Set(std::function<TimePoint()> clock);
};

}  // namespace engine
