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

LocalDateTime At(year_month_day date, hours h, minutes m = minutes{0}) { return LocalDateTime{local_days{date}} + h + m; }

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
  EXPECT_EQ(SpinPrice::ComputeSpinPrice(-5), 100);
  EXPECT_EQ(SpinPrice::ComputeSpinPrice(2147483647), 1650) << "log2(2^31) = 31, times 50, plus 100";
}

TEST(CycleDayRulesTest, CountsMidnightCrossingsAndNeverANegativeDay) {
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
      {At(2022y / October / 18, 8h), 0},            // a clock behind the start
      {At(2021y / January / 1, 8h), 0},             // far behind
  };
  for (const auto& row : table) EXPECT_EQ(CycleDayRules::CalendarDays(start, row.now), row.day) << CycleDate::ToText(row.now);
  EXPECT_EQ(CycleDayRules::CycleDay(std::nullopt, start), CycleDayRules::kRestartDay);
  EXPECT_FALSE(CycleDayRules::RestartDue(9));
  EXPECT_TRUE(CycleDayRules::RestartDue(10));
}

class RewardCycleApiTest : public ::testing::Test {
 protected:
  RewardCycleApiTest() {
    engine::WallClock::Set([] { return sys_days{2022y / October / 18} + 10h + 20min + 30s; });
    world.api->InitData();
  }
  ~RewardCycleApiTest() override { engine::WallClock::Set(nullptr); }

  void StartCycleDaysAgo(int days) {
    CycleDate::Write(CycleDate::kFirstDayKey, CycleDate::LocalNow() - std::chrono::days{days});
  }

  TempDir dir;
  PlayerWorld world{dir.path()};
};

TEST_F(RewardCycleApiTest, TheCountReadsTheStoredStartAndAnUnreadableOneCountsTenWithALine) {
  StartCycleDaysAgo(3);
  EXPECT_EQ(world.api->CountCycleDay(), 3);
  CycleDate::Write(CycleDate::kFirstDayKey, CycleDate::LocalNow() + std::chrono::days{2});
  EXPECT_EQ(world.api->CountCycleDay(), 0) << "a clock behind the start";

  for (const char* text : {"yesterday", "", "2022-10-18 10:00:00"}) {
    world.prefs.SetString("FirstTimePlay", text);
    engine::LogCapture log;
    EXPECT_EQ(world.api->CountCycleDay(), 10) << '"' << text << '"';
    EXPECT_TRUE(log.Contains("FirstTimePlay is missing or unreadable")) << '"' << text << '"';
  }
}

TEST_F(RewardCycleApiTest, TheRestartComesFromDayTenStampsNowAndStartsSevenUnclaimedDays) {
  for (int d = 1; d <= 7; ++d) world.api->SetDailyReward("Day" + std::to_string(d), true);
  StartCycleDaysAgo(9);
  EXPECT_FALSE(world.api->ResetDailyReward(world.api->CountCycleDay()));
  EXPECT_TRUE(world.api->GetDailyReward("Day1")) << "day 9 keeps the old cycle";

  world.prefs.SetString("FirstTimePlay", "garbage");
  world.random.values = {1.0f};  // the first new day's coins tell the draw happened
  EXPECT_TRUE(world.api->ResetDailyReward(world.api->CountCycleDay()));
  EXPECT_EQ(world.prefs.GetString("FirstTimePlay"), CycleDate::ToText(CycleDate::LocalNow()));
  for (int d = 1; d <= 7; ++d) EXPECT_FALSE(world.api->GetDailyReward("Day" + std::to_string(d))) << d;
  EXPECT_EQ(world.api->GetReward("Day1"), 60) << "drawn anew: (1 + 1) x (0 + 1 + 2) x 10, not the first 30";
  EXPECT_EQ(world.api->CountCycleDay(), 0);
  EXPECT_NE(world.Stored().find("\"check\":false"), std::string::npos) << "saved";
}

}  // namespace
