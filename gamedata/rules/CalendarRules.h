#pragma once
#include <string>

#include "engine/json/OrderedMap.h"
#include "gamedata/player/DailyReward.h"

class RuleRandom;

// The seven-day reward calendar's draw: coins that grow with the stored level index, and the days that
// grant an item chest. Values in, values out: nothing here is stored or saved. The random source must
// outlive the rules object.
class CalendarRules {
 public:
  static constexpr int kDays = 7;

  explicit CalendarRules(RuleRandom& random);

  // "Day1" .. "Day7".
  static std::string DayKey(int day);
  // Coins of the day for level index level and a draw r: ((r + 1) x (level + day + 2)) x 10 in single
  // precision, rounded after each step in that order, then to the nearest integer with a half going to
  // the even neighbour, held in 32 bits.
  static int Coins(float r, int level, int day);
  // Draws day (1 to 7) anew into record: unclaimed, Coins of one draw, a chest on day 7 and, from level
  // index 19 on, on day 4 when a second draw (made only then) is above 0.5.
  void DrawDay(DailyReward& record, int level, int day);
  // The seven days drawn in day order, keyed by DayKey.
  engine::OrderedMap<std::string, DailyReward> DrawCalendar(int level);
  // Whether the calendar lacks one of the seven days, or was never drawn (no day has coins).
  static bool NeedsDrawing(const engine::OrderedMap<std::string, DailyReward>& days);

 private:
  RuleRandom& random_;
};
