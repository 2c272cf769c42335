#include "gamedata/rules/CycleDayRules.h"

#include <chrono>

int CycleDayRules::CalendarDays(LocalDateTime first, LocalDateTime now) {
  using std::chrono::days;
  using std::chrono::floor;
  if (now < first) return 0;
  return static_cast<int>((floor<days>(now) - floor<days>(first)).count());
}

int CycleDayRules::CycleDay(std::optional<LocalDateTime> first, LocalDateTime now) {
  return first ? CalendarDays(*first, now) : kRestartDay;
}
