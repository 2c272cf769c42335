/*
 * Turns local date-times into fixed-width preference text and back, so that FromText accepts what
 * ToText writes for four-digit years, down to whole seconds. Read and Write put that pair in front
 * of the current preference store. Plausible and LocalNow work without text: one checks the year's
 * range, the other takes the device's wall time.
 */
#include "foundation/clock/CycleDate.h"

#include <cstdio>
#include <ctime>

#include "engine/core/WallClock.h"
#include "engine/prefs/Preferences.h"

namespace {

// The decimal value of text[at, at + count), or -1 when a character is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  // No bounds check is made here: the caller must know that at + count lies within the text, as
  // FromText does from its length test.
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string CycleDate::ToText(LocalDateTime time) {
  using namespace std::chrono;
  // Flooring, not truncating, keeps the time of day positive before 1970: half a second before the
  // epoch becomes 23:59:59 on 12/31/1969.
  auto seconds = floor<std::chrono::seconds>(time);
  auto day = floor<days>(seconds);
  year_month_day date{day};
  hh_mm_ss<std::chrono::seconds> clock{seconds - day};
  char text[64];
  std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

std::optional<LocalDateTime> CycleDate::FromText(std::string_view text) {
  using namespace std::chrono;
  // The exact length of 19 makes each fixed index below valid.
  if (text.size() != kPattern.size()) return std::nullopt;
  if (text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  int month = Digits(text, 0, 2), dayOfMonth = Digits(text, 3, 2), yearNumber = Digits(text, 6, 4);
  int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  if (month < 0 || dayOfMonth < 0 || yearNumber < 0 || hour < 0 || minute < 0 || second < 0)
    return std::nullopt;
  // Without this test the sum at the end would carry silently, turning 24:00:00 into midnight of
  // the next day. Impossible dates such as 02/30 are caught by date.ok().
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  year_month_day date{year{yearNumber}, std::chrono::month{static_cast<unsigned>(month)},
                      std::chrono::day{static_cast<unsigned>(dayOfMonth)}};
  if (!date.ok()) return std::nullopt;
  local_days day{date};
  return LocalDateTime{day} + hours{hour} + minutes{minute} + seconds{second};
}

std::optional<LocalDateTime> CycleDate::Read(std::string_view key) {
  engine::Preferences& prefs = engine::Preferences::Current();
  std::string name(key);
  if (!prefs.HasKey(name)) return std::nullopt;
  return FromText(prefs.GetString(name));
}

void CycleDate::Write(std::string_view key, LocalDateTime time) {
  engine::Preferences::Current().SetString(std::string(key), ToText(time));
}

bool CycleDate::Plausible(LocalDateTime time) {
  using namespace std::chrono;
  const int yearNumber = static_cast<int>(year_month_day{floor<days>(time)}.year());
  return yearNumber >= kEarliestYear && yearNumber <= kLatestYear;
}

LocalDateTime CycleDate::LocalNow() {
  using namespace std::chrono;
  auto now = time_point_cast<microseconds>(engine::WallClock::Now());
  std::time_t whole = system_clock::to_time_t(time_point_cast<system_clock::duration>(floor<seconds>(now)));
  std::tm parts{};
  long offset = 0;
  // When the conversion fails, the offset stays 0 and the result is UTC.
  if (localtime_r(&whole, &parts)) offset = parts.tm_gmtoff;
  return LocalDateTime{now.time_since_epoch()} + seconds{offset};
}
