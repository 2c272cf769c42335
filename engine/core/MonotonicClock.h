#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// Microseconds on a clock that only moves forward and never jumps with the wall clock, from an
// arbitrary start. Frame loops measure with one handed to them, so tests can run them on a simulated
// clock.
class MonotonicClock {
 public:
  using Source = std::function<int64_t()>;

  // The machine's steady clock.
  static int64_t NowUs();
  static Source System() { return &MonotonicClock::NowUs; }
};

}  // namespace engine
