/*
 * Advances game and real time once a frame, then lets the fixed clock follow game time in whole
 * steps.
 */
#include "engine/core/Time.h"

#include <cmath>

namespace engine {

void Time::BeginFrame(int64_t unscaledDeltaUs, int64_t realDeltaUs) {
  ++frameCount_;
  unscaledDeltaUs_ = unscaledDeltaUs;
  deltaUs_ = timeScale_ == 1.0f ? unscaledDeltaUs
                                : std::llround(static_cast<double>(unscaledDeltaUs) * timeScale_);
  realtimeUs_ += realDeltaUs;
  timeUs_ += deltaUs_;
}

bool Time::NextFixedStep() {
  // At game time 50000 the steps reach 20000 and 40000; the remaining 10000 carry over.
  if (fixedTimeUs_ + kFixedDeltaUs > timeUs_) return false;
  fixedTimeUs_ += kFixedDeltaUs;
  return true;
}

}  // namespace engine
