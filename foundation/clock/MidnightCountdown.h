#pragma once
#include <string>

#include "foundation/clock/CycleDate.h"

// The daily screens' countdown to midnight: 23 - hour, 59 - minute and 60 - second, each at least two
// digits, joined by ":". The seconds field reads 60 at second 0 (no carry), so 10:20:00 reads
// "13:39:60" and 23:59:59 reads "00:00:01".
class MidnightCountdown {
 public:
  static std::string Text(LocalDateTime now);
  // Text of the web clock's time (WorldTimeApi), or of the device's when there is no web clock.
  static std::string Now();
};
