/*
 * Counts midnights crossed since the cycle's start; BelievedStart screens the stored start before
 * CycleDay counts from it.
 */
#include "gamedata/rules/CycleDayRules.h"

#include <chrono>

int CycleDayRules::CalendarDays(LocalDateTime first, LocalDateTime now) {
  using std::chrono::days;
  using std::chrono::floor;
  const int whole = static_cast<int>(std::chrono::duration_cast<days>(now - first).count());
  if (floor<days>(now) == floor<days>(first)) return whole;
  const auto timeOfDay = [](LocalDateTime t) { return t - floor<days>(t); };
  // From 20:00 on day 1 to 08:00 on day 3 is 36 hours: one whole day, plus one because 08:00 is
  // earlier than 20:00, so 2.
  return timeOfDay(now) < timeOfDay(first) ? whole + 1 : whole;
}

std::optional<LocalDateTime> CycleDayRules::BelievedStart(std::optional<LocalDateTime> stored, LocalDateTime now) {
  if (!stored) return std::nullopt;
  if (!CycleDate::Plausible(*stored) && CycleDate::Plausible(now)) return std::nullopt;
  if (*stored - now > std::chrono::days{kRestartDay}) return std::nullopt;
  return stored;
}

int CycleDayRules::CycleDay(std::optional<LocalDateTime> first, LocalDateTime now) {
  return first ? CalendarDays(*first, now) : kRestartDay;
}
