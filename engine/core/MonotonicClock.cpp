/*
 * Reads the steady clock in whole microseconds; only differences between readings carry meaning.
 */
#include "engine/core/MonotonicClock.h"

#include <chrono>

namespace engine {

int64_t MonotonicClock::NowUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
