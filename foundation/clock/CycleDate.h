#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// A local date and time (no zone), as the daily features count days in: the device's or the web
// clock's wall time.
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

// The text form of the daily cycle's dates ("FirstTimePlay", "LastDay"): one fixed pattern,
// "MM/dd/yyyy HH:mm:ss" (e.g. "10/18/2022 23:59:58"), written and read the same on every machine
// whatever its locale. Whole seconds: a fraction is cut off when written.
class CycleDate {
 public:
  static constexpr std::string_view kPattern = "MM/dd/yyyy HH:mm:ss";
  // Preference key: start of the current reward-calendar cycle.
  static constexpr std::string_view kFirstDayKey = "FirstTimePlay";
  // Preference key: day of the last daily-task refresh (the web clock's day test reads it).
  static constexpr std::string_view kLastDayKey = "LastDay";
  // The years a clock is believed in: a web time or a stored cycle start outside them comes from a
  // broken or tampered clock, and counting days from it would freeze the reward cycle.
  static constexpr int kEarliestYear = 2000;
  static constexpr int kLatestYear = 2200;

  static std::string ToText(LocalDateTime time);
  // The date and time of a text in the pattern; none for anything else (never throws).
  static std::optional<LocalDateTime> FromText(std::string_view text);

  // The preference text under key read back; none when the key is absent or its text is not a date.
  static std::optional<LocalDateTime> Read(std::string_view key);
  // Stores the time's text under key in the current preference store; does not save the store.
  static void Write(std::string_view key, LocalDateTime time);
  // Whether the time's year lies within kEarliestYear to kLatestYear, both included.
  static bool Plausible(LocalDateTime time);

  // The device's local time now, from engine::WallClock in the machine's time zone.
  static LocalDateTime LocalNow();
};
