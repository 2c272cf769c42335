#pragma once
#include <optional>

#include "foundation/clock/CycleDate.h"

// The day count of the reward cycle, the one rule the calendar, the badge holder and the task screen
// share so that the gift dot and the screens agree. Values in, values out: nothing is read or stored.
class CycleDayRules {
 public:
  // A count of this many days or more restarts the cycle.
  static constexpr int kRestartDay = 10;

  // The calendar dates (midnight crossings) from first to now, counted as the calendar counts them:
  // the span's whole days truncated toward zero, plus one when the dates differ and now's time of day
  // is earlier than first's. A now on an earlier date than first counts 0 for the date just before
  // and goes negative further back (no calendar day is today then).
  static int CalendarDays(LocalDateTime first, LocalDateTime now);
  // The stored cycle start as the count may use it: none when there is none, when it lies outside
  // CycleDate's plausible years while now lies inside them, or when it lies more than a whole cycle
  // (kRestartDay days) ahead of now. Such a start counts as unreadable, so the cycle restarts: no single
  // far-future clock reading freezes the calendar. A start less far ahead stands.
  static std::optional<LocalDateTime> BelievedStart(std::optional<LocalDateTime> stored, LocalDateTime now);
  // The cycle's day at now: CalendarDays from the cycle start, or kRestartDay when there is no
  // readable start, so that the restart writes a fresh one.
  static int CycleDay(std::optional<LocalDateTime> first, LocalDateTime now);
  static bool RestartDue(int day) { return day >= kRestartDay; }
};
