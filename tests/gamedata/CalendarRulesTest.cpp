/*
 * Pins the daily calendar's amounts, chests and redraw rule by feeding CalendarRules scripted
 * numbers in place of chance. A ScriptedRandom goes into the rules object, which draws one day or
 * a whole calendar, and the tests compare the resulting days and the number of draws used. The
 * order of the scripted values matters, since a day may take a second draw and so shift the values
 * that later days get. Coins and NeedsDrawing are static and need no random source.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gamedata/rules/CalendarRules.h"
#include "support/ScriptedRandom.h"

using player_test::ScriptedRandom;

namespace {

// ---------------------------------------------------------------- a day's coins

struct DayCase {
  int level;
  int day;
  float r;
  int coins;
};

class CalendarCoinsTest : public ::testing::TestWithParam<DayCase> {};

// The expected amounts fit 10 * (level + day + 2) * (1 + r). Level 0, day 2, r 0.3125 gives 40 *
// 1.3125 = 52.5, a tie that goes to the even 52, while r 0.4375 gives 57.5 and goes to 58.
TEST_P(CalendarCoinsTest, AreComputedInSinglePrecisionAndRoundedHalfToEven) {
  const DayCase& c = GetParam();
  EXPECT_EQ(CalendarRules::Coins(c.r, c.level, c.day), c.coins);
  ScriptedRandom random;
  random.values = {c.r};
  DailyReward day;
  CalendarRules(random).DrawDay(day, c.level, c.day);
  EXPECT_EQ(day.reward, c.coins) << "the day's first draw";
}

INSTANTIATE_TEST_SUITE_P(
    Days, CalendarCoinsTest,
    ::testing::Values(DayCase{0, 1, 0.0f, 30}, DayCase{0, 1, 1.0f, 60}, DayCase{0, 2, 0.3125f, 52},
                      DayCase{0, 2, 0.4375f, 58},
                      DayCase{0, 1, 0.05f, 31},  // 31.499998 in single precision; 31.5 and 32 in double
                      DayCase{0, 7, 0.25f, 112}, DayCase{0, 3, 0.75f, 88}, DayCase{100, 3, 0.5f, 1575},
                      DayCase{5, 6, 1.0f, 260},
                      DayCase{INT_MAX - 9, 7, 1.0f, INT_MAX}));  // held in the 32-bit range

// ---------------------------------------------------------------- chests and draws

struct ChestCase {
  int level;
  float second;  // the extra draw of day 4, when one is made
  bool chest;
  int draws;
};

class CalendarChestTest : public ::testing::TestWithParam<ChestCase> {};

TEST_P(CalendarChestTest, DaySevenAlwaysAndDayFourByASecondDrawFromLevelIndexNineteen) {
  const ChestCase& c = GetParam();
  ScriptedRandom random;
  // Days 1 to 4 take the first four values for their coins, so index 4 is the chest draw from
  // level 19 on. At level 18 that draw is not made and the value goes to day 5's coins, so its 1.0
  // brings no chest and only 7 values are used.
  random.values = {0.0f, 0.0f, 0.0f, 0.0f, c.second, 0.0f, 0.0f, 0.0f};
  engine::OrderedMap<std::string, DailyReward> days = CalendarRules(random).DrawCalendar(c.level);
  EXPECT_EQ(random.valueDraws, c.draws);
  EXPECT_EQ(days["Day4"].item, c.chest);
  EXPECT_TRUE(days["Day7"].item);
  for (int d : {1, 2, 3, 5, 6}) EXPECT_FALSE(days["Day" + std::to_string(d)].item) << d;
}

// The limit is strict: a second draw of exactly 0.5 gives no chest.
INSTANTIATE_TEST_SUITE_P(Levels, CalendarChestTest,
                         ::testing::Values(ChestCase{19, 0.75f, true, 8}, ChestCase{19, 0.5f, false, 8},
                                           ChestCase{40, 1.0f, true, 8}, ChestCase{18, 1.0f, false, 7},
                                           ChestCase{0, 1.0f, false, 7}));

TEST(CalendarDrawTest, TheSevenDaysComeInOrderAllUnclaimed) {
  ScriptedRandom random;
  random.values = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  engine::OrderedMap<std::string, DailyReward> days = CalendarRules(random).DrawCalendar(0);
  std::vector<std::string> keys;
  for (const auto& [key, day] : days) {
    keys.push_back(key);
    EXPECT_FALSE(day.check) << key;
    // The key is pushed first, so keys.size() is the day's number: 20 * 3 = 60 for Day1, 20 * 9 =
    // 180 for Day7.
    EXPECT_EQ(day.reward, 20 * (static_cast<int>(keys.size()) + 2)) << key;
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"Day1", "Day2", "Day3", "Day4", "Day5", "Day6", "Day7"}));
}

TEST(CalendarDrawTest, ARedrawnDayIsUnclaimedAndLosesAnEarlierChest) {
  ScriptedRandom random;
  DailyReward day{true, 999, true};
  CalendarRules(random).DrawDay(day, 0, 2);
  EXPECT_FALSE(day.check);
  EXPECT_FALSE(day.item);
  EXPECT_EQ(day.reward, 40);
}

TEST(CalendarDrawTest, ACalendarIsDrawnAgainWhenItLacksADayOrHasNoCoins) {
  ScriptedRandom random;
  engine::OrderedMap<std::string, DailyReward> days = CalendarRules(random).DrawCalendar(0);
  EXPECT_FALSE(CalendarRules::NeedsDrawing(days));
  engine::OrderedMap<std::string, DailyReward> extra = days;
  extra["Day8"] = DailyReward{};
  EXPECT_FALSE(CalendarRules::NeedsDrawing(extra)) << "other keys do not matter";
  engine::OrderedMap<std::string, DailyReward> lacking = days;
  lacking.erase("Day5");
  EXPECT_TRUE(CalendarRules::NeedsDrawing(lacking));
  engine::OrderedMap<std::string, DailyReward> undrawn;
  for (int d = 1; d <= CalendarRules::kDays; ++d) undrawn[CalendarRules::DayKey(d)] = DailyReward{};
  EXPECT_TRUE(CalendarRules::NeedsDrawing(undrawn));
  undrawn["Day3"].reward = 1;
  EXPECT_FALSE(CalendarRules::NeedsDrawing(undrawn)) << "one day with coins was drawn";
  EXPECT_TRUE(CalendarRules::NeedsDrawing({}));
}

}  // namespace
