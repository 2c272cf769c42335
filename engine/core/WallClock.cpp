/*
 * Gives the system time unless a replacement function is set; reading and setting share one
 * function-local static.
 */
#include "engine/core/WallClock.h"

namespace engine {
namespace {
// Created on first use, so it is ready even during static initialisation.
std::function<WallClock::TimePoint()>& Override() {
  static std::function<WallClock::TimePoint()> clock;
  return clock;
}
}  // namespace

WallClock::TimePoint WallClock::Now() {
  auto& clock = Override();
  return clock ? clock() : std::chrono::system_clock::now();
}

void WallClock::Set(std::function<TimePoint()> clock) { Override() = std::move(clock); }

}  // namespace engine
