#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/MonotonicClock.h"

namespace engine {

// Keeps the window's loop to the display's rate or kHighestRate frames a second, whichever is lower,
// where presenting a frame does not wait for the display (no vertical sync: a virtual display, a remote
// desktop, some drivers): after each frame it sleeps until the next frame's deadline. It does not sleep
// after a frame that ran long (nor catches up after one), nor after a frame whose present waited for the
// display (vertical sync on and the frame took at least half a display period). Main thread only.
class FramePacer {
 public:
  using Sleep = std::function<void(int64_t us)>;

  static constexpr int kHighestRate = 60;

  // Measures on clock and waits with sleep (the real ones: MonotonicClock::System(), SleepFor).
  FramePacer(MonotonicClock::Source clock, Sleep sleep);

  // The display's refresh rate (0 or less: unknown) and whether presents are asked to wait for it.
  void SetDisplay(int refreshHz, bool vsync);
  // The length of a paced frame.
  int64_t frameUs() const { return frameUs_; }

  // Right after a frame has been shown: waits out the rest of the frame, when due.
  void EndFrame();

  // A precise sleep on the machine's clock.
  static void SleepFor(int64_t us);

 private:
  MonotonicClock::Source clock_;
  Sleep sleep_;
  int64_t frameUs_ = 1000000 / kHighestRate;
  int64_t displayUs_ = 0;  // 0: unknown
  bool vsync_ = false;
  int64_t frameStartUs_;
};

}  // namespace engine
