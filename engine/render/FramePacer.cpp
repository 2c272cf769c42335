#include "engine/render/FramePacer.h"

#include <chrono>
#include <thread>
#include <utility>

namespace engine {

FramePacer::FramePacer(MonotonicClock::Source clock, Sleep sleep)
    : clock_(std::move(clock)), sleep_(std::move(sleep)), frameStartUs_(clock_()) {}

void FramePacer::SetDisplay(int refreshHz, bool vsync) {
  vsync_ = vsync;
  displayUs_ = refreshHz > 0 ? 1000000 / refreshHz : 0;
  const int rate = refreshHz > 0 && refreshHz < kHighestRate ? refreshHz : kHighestRate;
  frameUs_ = 1000000 / rate;
}

void FramePacer::EndFrame() {
  const int64_t now = clock_();
  const int64_t elapsed = now - frameStartUs_;
  // A display of unknown rate that paces presents runs at about 60 Hz or slower.
  const int64_t displayUs = displayUs_ > 0 ? displayUs_ : frameUs_;
  const bool presentWaited = vsync_ && elapsed * 2 >= displayUs;
  if (presentWaited || elapsed >= frameUs_) {
    frameStartUs_ = now;
    return;
  }
  sleep_(frameUs_ - elapsed);
  // The next frame is measured from this one's deadline, so an oversleep shortens the next wait.
  frameStartUs_ += frameUs_;
}

void FramePacer::SleepFor(int64_t us) { std::this_thread::sleep_for(std::chrono::microseconds(us)); }

}  // namespace engine
