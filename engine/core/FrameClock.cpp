#include "engine/core/FrameClock.h"

#include <algorithm>
#include <utility>

namespace engine {

FrameClock::FrameClock(MonotonicClock::Source clock, int64_t fixedGameUs, int64_t fixedRealUs)
    : clock_(std::move(clock)), fixedGameUs_(fixedGameUs), fixedRealUs_(fixedRealUs) {
  if (clock_) lastUs_ = clock_();
}

FrameClock FrameClock::Fixed(int64_t deltaUs) { return FrameClock({}, deltaUs, deltaUs); }

FrameClock FrameClock::Measured(MonotonicClock::Source clock, int64_t fixedGameUs) {
  return FrameClock(std::move(clock), fixedGameUs, 0);
}

FrameClock::Delta FrameClock::Next() {
  if (!clock_) return {fixedGameUs_, fixedRealUs_};
  const int64_t now = clock_();
  const int64_t realUs = std::max<int64_t>(now - lastUs_, 0);
  lastUs_ = now;
  // At least 1 µs of game time, so that a frame always moves the game clock forward.
  const int64_t gameUs = fixedGameUs_ > 0 ? fixedGameUs_ : std::clamp<int64_t>(realUs, 1, kLongestGameDeltaUs);
  return {gameUs, realUs};
}

}  // namespace engine
