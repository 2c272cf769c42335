#include "gamedata/rules/CalendarRules.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "gamedata/player/RuleRandom.h"

namespace {

// A chest may come on day 4 once the level number (index + 1) reaches this.
constexpr int64_t kDayFourChestLevel = 20;

// Half to even under the default rounding mode, held inside the 32-bit range.
int RoundHalfEven(float x) {
  if (std::isnan(x)) return 0;
  float rounded = std::nearbyint(x);
  if (rounded >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (rounded < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int>(rounded);
}

}  // namespace

CalendarRules::CalendarRules(RuleRandom& random) : random_(random) {}

std::string CalendarRules::DayKey(int day) { return "Day" + std::to_string(day); }

int CalendarRules::Coins(float r, int level, int day) {
  // Single precision, rounded after each step, in this order.
  float days = static_cast<float>(static_cast<int64_t>(level) + day + 2);
  float x = r + 1.0f;
  x = x * days;
  x = x * 10.0f;
  return RoundHalfEven(x);
}

void CalendarRules::DrawDay(DailyReward& record, int level, int day) {
  record.check = false;
  record.item = false;
  record.reward = Coins(random_.Value(), level, day);
  if (static_cast<int64_t>(level) + 1 >= kDayFourChestLevel && day == 4 && random_.Value() > 0.5f)
    record.item = true;
  if (day == kDays) record.item = true;
}

engine::OrderedMap<std::string, DailyReward> CalendarRules::DrawCalendar(int level) {
  engine::OrderedMap<std::string, DailyReward> days;
  for (int d = 1; d <= kDays; ++d) DrawDay(days[DayKey(d)], level, d);
  return days;
}

bool CalendarRules::NeedsDrawing(const engine::OrderedMap<std::string, DailyReward>& days) {
  bool anyCoins = false;
  for (int d = 1; d <= kDays; ++d) {
    auto it = days.find(DayKey(d));
    if (it == days.end()) return true;
    anyCoins |= it->second.reward != 0;
  }
  return !anyCoins;
}
