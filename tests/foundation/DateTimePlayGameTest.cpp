/*
 * Checks how DateTimePlayGame measures the span between the stored first launch and the current
 * run. Adding the component stamps the first launch if no readable one is stored, and the static
 * queries then answer from values held for the whole process. NewRunAt imitates a restart by
 * moving the frozen clock and dropping those held values, while SetNow alone imitates time passing
 * inside one run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/Preferences.h"
#include "foundation/clock/DateTimePlayGame.h"
#include "foundation/clock/UnixStamp.h"
#include "foundation/helpers/PlayerPrefX.h"

namespace {

constexpr int64_t kFirstLaunch = 1666112398;

class DateTimePlayGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetNow(kFirstLaunch);
    DateTimePlayGame::ResetProcessState();
  }
  // The clock and the held values are static and outlive the fixture, so both are put back before
  // another test runs.
  void TearDown() override {
    engine::WallClock::Set({});
    DateTimePlayGame::ResetProcessState();
  }
  static void SetNow(int64_t unixSeconds) {
    // The seconds are captured by value because the clock function is called long after SetNow has
    // returned.
    engine::WallClock::Set([unixSeconds] {
      return engine::WallClock::TimePoint{std::chrono::seconds(unixSeconds)};
    });
  }
  // A new run: the per-process values are taken again at the first query.
  static void NewRunAt(int64_t unixSeconds) {
    SetNow(unixSeconds);
    DateTimePlayGame::ResetProcessState();
  }

  engine::Preferences prefs;
  engine::Engine engine;
};

TEST_F(DateTimePlayGameTest, CountsWholeDaysFromTheFirstLaunchToThisRun) {
  engine.CreateObject("DateTimePlayGame")->AddComponent<DateTimePlayGame>();
  EXPECT_EQ(PlayerPrefX::GetLong(DateTimePlayGame::DATE_INIT_KEY), kFirstLaunch);
  EXPECT_EQ(DateTimePlayGame::GetDaysPassed(), 0);
  // Days are blocks of 86400 s from the launch, not calendar days: one second short still gives 0.
  NewRunAt(kFirstLaunch + 86399);
  EXPECT_EQ(DateTimePlayGame::GetDaysPassed(), 0);
  NewRunAt(kFirstLaunch + 86400);
  EXPECT_EQ(DateTimePlayGame::GetDaysPassed(), 1);
  engine.CreateObject("Again")->AddComponent<DateTimePlayGame>();
  EXPECT_EQ(PlayerPrefX::GetLong(DateTimePlayGame::DATE_INIT_KEY), kFirstLaunch) << "stored once";
}

TEST_F(DateTimePlayGameTest, TheAnswerDoesNotChangeWithinARun) {
  engine.CreateObject("DateTimePlayGame")->AddComponent<DateTimePlayGame>();
  NewRunAt(kFirstLaunch + 86400 - 60);
  // This first query fixes the run's time at 86340 s after the launch, which is why the minutes
  // below stay 86340 / 60 = 1439.
  EXPECT_EQ(DateTimePlayGame::GetDaysPassed(), 0);
  SetNow(kFirstLaunch + 3 * 86400);  // the run goes on past midnight
  EXPECT_EQ(DateTimePlayGame::GetDaysPassed(), 0);
  EXPECT_EQ(DateTimePlayGame::GetMinutesPassed(), 1439);
}

TEST_F(DateTimePlayGameTest, HoursMinutesAndTheTextForm) {
  engine.CreateObject("DateTimePlayGame")->AddComponent<DateTimePlayGame>();
  // Hours and minutes are totals, 2 * 24 + 5 = 53 and 53 * 60 + 7 = 3187, while the text splits
  // the same span into parts. The 59 s are cut off.
  NewRunAt(kFirstLaunch + 2 * 86400 + 5 * 3600 + 7 * 60 + 59);
  EXPECT_EQ(DateTimePlayGame::GetHoursPassed(), 53);
  EXPECT_EQ(DateTimePlayGame::GetMinutesPassed(), 53 * 60 + 7);
  EXPECT_EQ(DateTimePlayGame::GetTimePassed(), "2d5h7m");
}

// Stored first launches the clock cannot count from: a fresh start, never an overflow in the span.
TEST_F(DateTimePlayGameTest, AnUnreadableFirstLaunchIsAFreshStart) {
  for (const std::string& stored :
       {std::to_string(INT64_MIN), std::to_string(INT64_MAX), std::to_string(UnixStamp::kEarliest - 1),
        std::to_string(UnixStamp::kLatest + 1), std::string("-9223372036854775809"), std::string("launch")}) {
    engine::Preferences::Current().SetString(DateTimePlayGame::DATE_INIT_KEY, stored);
    // The previous pass left the clock two days on and its values held, so the run has to start
    // afresh after the bad text is stored.
    NewRunAt(kFirstLaunch);
    EXPECT_EQ(DateTimePlayGame::GetDaysPassed(), 0) << "queried before the component: " << stored;
    EXPECT_EQ(DateTimePlayGame::GetMinutesPassed(), 0) << stored;
    EXPECT_EQ(DateTimePlayGame::GetTimePassed(), "0d0h0m") << stored;
    engine.CreateObject("DateTimePlayGame")->AddComponent<DateTimePlayGame>();
    EXPECT_EQ(PlayerPrefX::GetLong(DateTimePlayGame::DATE_INIT_KEY), kFirstLaunch) << "restamped: " << stored;
    // A later run counts from the new stamp, which shows that the unreadable text was really
    // replaced.
    NewRunAt(kFirstLaunch + 2 * 86400);
    EXPECT_EQ(DateTimePlayGame::GetDaysPassed(), 2) << stored;
  }
}

TEST_F(DateTimePlayGameTest, AFirstLaunchFarAheadCountsBackWithoutWrapping) {
  PlayerPrefX::SetLong(DateTimePlayGame::DATE_INIT_KEY, UnixStamp::kLatest);
  engine.CreateObject("DateTimePlayGame")->AddComponent<DateTimePlayGame>();
  EXPECT_EQ(PlayerPrefX::GetLong(DateTimePlayGame::DATE_INIT_KEY), UnixStamp::kLatest) << "readable: kept";
  EXPECT_EQ(DateTimePlayGame::GetDaysPassed(), (kFirstLaunch - UnixStamp::kLatest) / 86400);
  // The span in minutes lies below the int range, so it stops at the minimum instead of wrapping
  // to a positive number. The day count still fits and stays exact.
  EXPECT_EQ(DateTimePlayGame::GetMinutesPassed(), std::numeric_limits<int>::min()) << "held within an int";
}

TEST_F(DateTimePlayGameTest, WithoutTheStoredFirstLaunchNoTimeHasPassed) {
  // No component was added, so nothing has stamped a first launch and the queries fall back to a
  // zero span.
  EXPECT_EQ(DateTimePlayGame::GetDaysPassed(), 0);
  EXPECT_EQ(DateTimePlayGame::GetTimePassed(), "0d0h0m");
}

}  // namespace
