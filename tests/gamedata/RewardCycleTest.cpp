/*
 * Checks the spin price by level and the daily reward cycle, from counting days since a stored
 * start to restarting the cycle. The first tests call the rules directly with given times. The
 * fixture tests go through the API with a fixed clock: they write a start to the preferences, pass
 * the result of CountCycleDay to ResetDailyReward, and look at the stored start and the claimed
 * days afterwards. A start that is missing, unreadable or implausible counts as the restart day,
 * so the same path repairs it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/WallClock.h"
#include "engine/log/LogCapture.h"
#include "foundation/clock/CycleDate.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/rules/CycleDayRules.h"
#include "gamedata/rules/SpinPrice.h"
#include "support/PlayerWorld.h"

using namespace std::chrono;
using player_test::PlayerWorld;
using player_test::TempDir;

namespace {

// Builds a local time from a date and a time of day, so the tables below can state both plainly.
LocalDateTime At(year_month_day date, hours h, minutes m = minutes{0}) { return LocalDateTime{local_days{date}} + h + m; }

// The rows fit 100 + 50 x log2(level + 1), rounded to the nearest whole number. Level 3 gives 100
// + 50 x 2 = 200, and level 10 gives 272.97, so 273 rather than 272.
TEST(SpinPriceTest, EveryListedLevelHasItsPrice) {
  const struct {
    int level;
    int price;
  } table[] = {{0, 100},  {1, 150},  {2, 179},  {3, 200},  {4, 216},   {5, 229},   {6, 240},
               {7, 250},  {8, 258},  {9, 266},  {10, 273}, {15, 300},  {20, 320},  {31, 350},
               {63, 400}, {99, 432}, {255, 500}, {999, 598}};
  for (const auto& row : table) EXPECT_EQ(SpinPrice::ComputeSpinPrice(row.level), row.price) << row.level;
}

TEST(SpinPriceTest, ANegativeOrHugeLevelStillGivesAPrice) {
  // A negative level costs the same as level 0.
  EXPECT_EQ(SpinPrice::ComputeSpinPrice(-5), 100);
  // Adding 1 to this level does not fit in an int, so the sum has to be made in a wider type to
  // reach 2^31.
  EXPECT_EQ(SpinPrice::ComputeSpinPrice(2147483647), 1650) << "log2(2^31) = 31, times 50, plus 100";
}

// The rows fit this count: whole days between the two times, cut toward zero, plus one when the
// dates differ and the time of day is earlier than the start's. From 18 October 23:00 to 28
// October 00:00 is 9 days and 1 hour, so 9 + 1 = 10. For 13 October 22:00 it is -5 + 1 = -4.
TEST(CycleDayRulesTest, CountsMidnightCrossingsAndANegativeDayForAClockBehindTheStart) {
  const year_month_day d{2022y / October / 18};
  const year_month_day next{2022y / October / 19};
  const LocalDateTime start = At(d, 23h);
  const struct {
    LocalDateTime now;
    int day;
  } table[] = {
      {At(d, 23h, 30min), 0},                       // the same date
      {At(next, 1h), 1},                            // two hours later, past midnight
      {At(next, 22h, 59min), 1},                    // 23 hours 59 later
      {At(next, 23h), 1},                           // exactly a day later
      {At(2022y / October / 28, 0h), 10},           // the tenth date
      {At(2022y / October / 18, 8h), 0},            // a clock behind the start, on its date
      {At(2022y / October / 17, 23h, 30min), 0},    // half an hour short of a day behind: 0 whole days
      {At(2022y / October / 16, 23h), -2},          // exactly two days behind
      {At(2022y / October / 13, 22h), -4},          // five days and an hour: -5, and an earlier time of day
      {At(2021y / January / 1, 8h), -654},          // far behind
  };
  for (const auto& row : table) EXPECT_EQ(CycleDayRules::CalendarDays(start, row.now), row.day) << CycleDate::ToText(row.now);
  // With no start there is nothing to count from, so the result is the day that makes a restart
  // due.
  EXPECT_EQ(CycleDayRules::CycleDay(std::nullopt, start), CycleDayRules::kRestartDay);
  EXPECT_FALSE(CycleDayRules::RestartDue(9));
  EXPECT_TRUE(CycleDayRules::RestartDue(10));
}

// A start may lie up to ten days ahead of the clock, to the second, while a year behind is still
// accepted. The year limit is separate: 1999 is refused and the first moment of 2000 is accepted.
TEST(CycleDayRulesTest, AStartOutsideThePlausibleYearsOrOverACycleAheadIsNotBelieved) {
  const LocalDateTime now = At(2027y / January / 3, 19h, 56min);
  const struct {
    const char* name;
    std::optional<LocalDateTime> stored;
    bool believed;
  } table[] = {
      {"none", std::nullopt, false},
      {"the year 9999", At(9999y / December / 31, 23h, 59min), false},
      {"the year 1999", At(1999y / December / 31, 23h), false},
      {"eleven days ahead", now + days{11}, false},
      {"a second over ten days ahead", now + days{10} + seconds{1}, false},
      {"exactly ten days ahead", now + days{10}, true},
      {"five days ahead", now + days{5}, true},
      {"a year behind", now - days{365}, true},
      {"the first day of the year 2000", At(2000y / January / 1, 0h), true},
  };
  for (const auto& row : table)
    EXPECT_EQ(CycleDayRules::BelievedStart(row.stored, now).has_value(), row.believed) << row.name;
  // A clock itself outside those years still counts from the start it stamped, or every count would
  // restart the cycle.
  const LocalDateTime farNow = At(9999y / June / 1, 12h);
  EXPECT_TRUE(CycleDayRules::BelievedStart(farNow - days{3}, farNow).has_value());
}

class RewardCycleApiTest : public ::testing::Test {
 protected:
  // The clock stands still at one instant, so repeated calls to LocalNow agree and a stamped start
  // can be compared as exact text.
  RewardCycleApiTest() {
    engine::WallClock::Set([] { return sys_days{2022y / October / 18} + 10h + 20min + 30s; });
    world.api->InitData();
  }

  // The parameter hides the chrono type of the same name, which is why the type is written out in
  // full in the body.
  void StartCycleDaysAgo(int days) {
    CycleDate::Write(CycleDate::kFirstDayKey, CycleDate::LocalNow() - std::chrono::days{days});
  }

  TempDir dir;
  PlayerWorld world{dir.path()};
};

TEST_F(RewardCycleApiTest, TheCountReadsTheStoredStartAndAnUnreadableOneCountsTenWithALine) {
  StartCycleDaysAgo(3);
  EXPECT_EQ(world.api->CountCycleDay(), 3);
  // A start two days ahead is within the accepted lead, so the count goes negative instead of
  // being treated as unreadable.
  CycleDate::Write(CycleDate::kFirstDayKey, CycleDate::LocalNow() + std::chrono::days{2});
  EXPECT_EQ(world.api->CountCycleDay(), -2) << "a clock behind the start";

  // The last text is a proper date in another layout; the stored form puts the month first, with
  // slashes. All three give 10, the day from which a restart is due.
  for (const char* text : {"yesterday", "", "2022-10-18 10:00:00"}) {
    world.prefs.SetString("FirstTimePlay", text);
    // A new capture for each text, so a line logged for an earlier one cannot satisfy the check.
    engine::LogCapture log;
    EXPECT_EQ(world.api->CountCycleDay(), 10) << '"' << text << '"';
    EXPECT_TRUE(log.Contains("FirstTimePlay is missing or unreadable")) << '"' << text << '"';
  }
}

TEST_F(RewardCycleApiTest, TheRestartComesFromDayTenStampsNowAndStartsSevenUnclaimedDays) {
  // Marks all seven days claimed, so an unclaimed day later on can only come from the restart.
  for (int d = 1; d <= 7; ++d) world.api->SetDailyReward("Day" + std::to_string(d), true);
  StartCycleDaysAgo(9);
  EXPECT_FALSE(world.api->ResetDailyReward(world.api->CountCycleDay()));
  EXPECT_TRUE(world.api->GetDailyReward("Day1")) << "day 9 keeps the old cycle";

  world.prefs.SetString("FirstTimePlay", "garbage");
  // Queued after InitData, so it reaches the new cycle's draw. An unscripted draw is 0, which
  // gives (0 + 1) x 3 x 10 = 30 for the first cycle; 1 gives 60.
  world.random.values = {1.0f};  // the first new day's coins tell the draw happened
  EXPECT_TRUE(world.api->ResetDailyReward(world.api->CountCycleDay()));
  EXPECT_EQ(world.prefs.GetString("FirstTimePlay"), CycleDate::ToText(CycleDate::LocalNow()));
  for (int d = 1; d <= 7; ++d) EXPECT_FALSE(world.api->GetDailyReward("Day" + std::to_string(d))) << d;
  EXPECT_EQ(world.api->GetReward("Day1"), 60) << "drawn anew: (1 + 1) x (0 + 1 + 2) x 10, not the first 30";
  // The restart stamped the present moment as the start, so counting begins at 0 again.
  EXPECT_EQ(world.api->CountCycleDay(), 0);
  EXPECT_NE(world.Stored().find("\"check\":false"), std::string::npos) << "saved";
}

TEST_F(RewardCycleApiTest, AFarStartRestartsTheCycleWithALineAndOneUnderACycleAheadStands) {
  const LocalDateTime now = CycleDate::LocalNow();
  const struct {
    const char* name;
    std::string stored;
  } farStarts[] = {
      {"the year 9999", "12/31/9999 23:59:59"},
      {"the year 1999", "12/31/1999 23:59:59"},
      {"eleven days ahead", CycleDate::ToText(now + std::chrono::days{11})},
  };
  for (const auto& row : farStarts) {
    // Claimed again in each round, because the restart in the round before cleared it.
    world.api->SetDailyReward("Day1", true);
    world.prefs.SetString("FirstTimePlay", row.stored);
    engine::LogCapture log;
    const int day = world.api->CountCycleDay();
    EXPECT_EQ(day, CycleDayRules::kRestartDay) << row.name;
    EXPECT_TRUE(log.Contains("FirstTimePlay " + row.stored + " is not believed")) << row.name;
    // The restart acts on the count it is given, so the far start stays stored until this call
    // replaces it.
    EXPECT_TRUE(world.api->ResetDailyReward(day)) << row.name;
    EXPECT_EQ(world.prefs.GetString("FirstTimePlay"), CycleDate::ToText(now)) << row.name;
    EXPECT_FALSE(world.api->GetDailyReward("Day1")) << row.name;
    EXPECT_EQ(world.api->CountCycleDay(), 0) << row.name << ": the new cycle's first day";
  }

  // Ten days is the largest lead still accepted. The counts of -5 and -10 are below the restart
  // day, so the stored text stays untouched and nothing is logged.
  for (int ahead : {5, 10}) {
    const std::string stored = CycleDate::ToText(now + std::chrono::days{ahead});
    world.prefs.SetString("FirstTimePlay", stored);
    engine::LogCapture log;
    const int day = world.api->CountCycleDay();
    EXPECT_EQ(day, -ahead);
    EXPECT_FALSE(world.api->ResetDailyReward(day)) << ahead;
    EXPECT_EQ(world.prefs.GetString("FirstTimePlay"), stored) << ahead;
    EXPECT_TRUE(log.lines().empty()) << ahead;
  }
}

}  // namespace
