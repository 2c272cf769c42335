#pragma once
#include <optional>

#include "foundation/clock/CycleDate.h"

// The day count of the reward cycle, the one rule the calendar, the badge holder and the task screen
// share so that the gift dot and the screens agree. Values in, values out: nothing is read or stored.
class CycleDayRules {
 public:
  // A count of this many days or more restarts the cycle.
  static constexpr int kRestartDay = 10;

  // The calendar dates (midnight crossings) from first to now; 0 when now lies before first (a clock
  // set back never gives a negative day).
  static int CalendarDays(LocalDateTime first, LocalDateTime now);
  // The cycle's day at now: CalendarDays from the cycle start, or kRestartDay when there is no
  // readable start, so that the restart writes a fresh one.
  static int CycleDay(std::optional<LocalDateTime> first, LocalDateTime now);
  static bool RestartDue(int day) { return day >= kRestartDay; }
};
