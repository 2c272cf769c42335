#pragma once
#include <cstdint>

#include "engine/core/MonotonicClock.h"

namespace engine {

// The lengths of the frames of the program's loop, for Engine::Step(game, real).
// Fixed: every frame is the same length of game and of real time, so runs repeat exactly (headless).
// Measured: a frame's real length is the whole time on the monotonic clock since the previous frame,
// so real time (the web clock, real-time waits) keeps up with the machine through a stall; its game
// length is the same but at most kLongestGameDeltaUs, so a stall is not played as game time. A
// measured clock may fix the game length and still measure the real one (a window run with --dt).
class FrameClock {
 public:
  struct Delta {
    int64_t gameUs;
    int64_t realUs;
  };

  static constexpr int64_t kLongestGameDeltaUs = 100000;

  // Every frame is deltaUs of game and of real time.
  static FrameClock Fixed(int64_t deltaUs);
  // Frames measured on clock from the moment of this call; a fixedGameUs above 0 fixes the game length.
  static FrameClock Measured(MonotonicClock::Source clock, int64_t fixedGameUs = 0);

  // The length of the frame about to run (measured: up to now, and now starts the next one).
  Delta Next();

 private:
  FrameClock(MonotonicClock::Source clock, int64_t fixedGameUs, int64_t fixedRealUs);

  MonotonicClock::Source clock_;  // empty when fixed
  int64_t fixedGameUs_;
  int64_t fixedRealUs_;
  int64_t lastUs_ = 0;
};

}  // namespace engine
