/*
 * Turns a time of day into the text left until midnight by subtracting each clock field on its
 * own, and takes that time from the web clock's instance when there is one.
 */
#include "foundation/clock/MidnightCountdown.h"

#include <chrono>
#include <cstdio>

#include "foundation/clock/WorldTimeApi.h"

std::string MidnightCountdown::Text(LocalDateTime now) {
  using namespace std::chrono;
  const hh_mm_ss<seconds> clock{duration_cast<seconds>(now - floor<days>(now))};
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", 23 - static_cast<int>(clock.hours().count()),
                59 - static_cast<int>(clock.minutes().count()), 60 - static_cast<int>(clock.seconds().count()));
  return text;
}

std::string MidnightCountdown::Now() {
  if (WorldTimeApi* clock = WorldTimeApi::Instance()) return Text(clock->GetCurrentDateTime());
  return Text(CycleDate::LocalNow());
}
