/*
 * Drives a DailyTimer against a wall clock frozen at kNow and checks how it splits the time since
 * the stored stamp into finished days and the rest of the running one. A test writes the stamp to
 * the preferences, lets Make activate a timer, then reads the time left, the stamp and what the
 * callbacks collected in updates and newDays. Stepping the engine moves game time, while the wall
 * clock stays where it is.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/Preferences.h"
#include "foundation/clock/DailyTimer.h"
#include "foundation/clock/UnixStamp.h"
#include "foundation/helpers/PlayerPrefX.h"

namespace {

constexpr int64_t kNow = 1700000000;
constexpr int64_t kFrame = 10000;  // 0.01 s

class DailyTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WallClock::Set([] { return engine::WallClock::TimePoint{std::chrono::seconds(kNow)}; });
  }

  // The object stays inactive until the edit flag and the callbacks are in place, because
  // activation already evaluates the stored time and may report a new day. Set later, they would
  // miss that first report.
  DailyTimer* Make(bool canEdit) {
    engine::GameObject* o = engine.CreateObject("DailyTimer");
    o->SetActive(false);
    auto* timer = o->AddComponent<DailyTimer>();
    timer->isCanEditLastTimePlay = canEdit;
    timer->SetCallbacksUpdateTime([this](const std::string& text) { updates.push_back(text); },
                                  [this] { ++newDays; });
    o->SetActive(true);
    return timer;
  }

  // Declared before the engine, so it is constructed first and outlives the engine and its
  // components.
  engine::Preferences prefs;
  engine::Engine engine;
  std::vector<std::string> updates;
  int newDays = 0;
};

TEST_F(DailyTimerTest, BecomingActiveAfterMoreThanADayReportsANewDayAndTheTimeLeft) {
  // 90000 s is one day plus 3600 s: one new day is reported, 82800 s are left, and the stamp moves
  // forward by the full day to kNow - 3600.
  PlayerPrefX::SetLong(DailyTimer::LAST_PLAY_TIME_KEY, kNow - 90000);
  DailyTimer* timer = Make(true);
  EXPECT_EQ(timer->currentTime(), 86400 - 3600);
  EXPECT_EQ(newDays, 1);
  EXPECT_EQ(PlayerPrefX::GetLong(DailyTimer::LAST_PLAY_TIME_KEY), kNow - 3600) << "the running period's start";
}

TEST_F(DailyTimerTest, WithoutEditRightsTheStoredTimeStays) {
  PlayerPrefX::SetLong(DailyTimer::LAST_PLAY_TIME_KEY, kNow - 90000);
  Make(false);
  EXPECT_EQ(newDays, 1);
  EXPECT_EQ(PlayerPrefX::GetLong(DailyTimer::LAST_PLAY_TIME_KEY), kNow - 90000);
}

TEST_F(DailyTimerTest, AFirstStartStoresNowAndCountsAFullDay) {
  DailyTimer* timer = Make(true);
  EXPECT_EQ(PlayerPrefX::GetLong(DailyTimer::LAST_PLAY_TIME_KEY), kNow);
  EXPECT_EQ(timer->currentTime(), 86400);
  EXPECT_EQ(newDays, 0);
}

TEST_F(DailyTimerTest, TicksOncePerSecondOfGameTime) {
  PlayerPrefX::SetLong(DailyTimer::LAST_PLAY_TIME_KEY, kNow - 86398);
  DailyTimer* timer = Make(true);
  EXPECT_EQ(timer->currentTime(), 2);
  // At half speed a step of 0.01 s adds 0.005 s of game time, so 599 steps stop just short of the
  // third tick. The exact comparison also shows that activation itself sends no text.
  engine.time().SetTimeScale(0.5f);
  for (int i = 0; i < 599; ++i) engine.Step(kFrame);  // 2.995 s of game time
  EXPECT_EQ(updates, (std::vector<std::string>{"00 : 00 : 01", "00 : 00 : 00"}));
  engine.Step(kFrame);  // game time 3 s: the count has run out, a new period starts
  EXPECT_EQ(newDays, 1);
  EXPECT_EQ(updates.back(), "23 : 59 : 59");
  EXPECT_EQ(PlayerPrefX::GetLong(DailyTimer::LAST_PLAY_TIME_KEY), kNow);
}

// Stored times that are not a time the clocks can count from: each is a new day with a new period
// from now, never an overflow in the elapsed time.
TEST_F(DailyTimerTest, AnUnreadableStoredTimeIsANewDayStartingNow) {
  for (const std::string& stored :
       {std::to_string(INT64_MIN), std::to_string(INT64_MAX), std::to_string(UnixStamp::kEarliest - 1),
        std::to_string(UnixStamp::kLatest + 1), std::string("9223372036854775808"), std::string("yesterday"),
        std::string("")}) {
    for (bool canEdit : {true, false}) {
      engine::Preferences::Current().SetString(DailyTimer::LAST_PLAY_TIME_KEY, stored);
      // The fixture lives through the whole loop, so the count has to start again for each timer.
      newDays = 0;
      DailyTimer* timer = Make(canEdit);
      EXPECT_EQ(newDays, 1) << stored;
      EXPECT_EQ(timer->currentTime(), 86400) << stored;
      EXPECT_EQ(engine::Preferences::Current().GetString(DailyTimer::LAST_PLAY_TIME_KEY),
                canEdit ? std::to_string(kNow) : stored)
          << stored;
    }
  }
}

TEST_F(DailyTimerTest, TheEdgesOfTheReadableRangeCount) {
  // A stamp in the future counts as zero elapsed time, which leaves a full day and reports
  // nothing.
  PlayerPrefX::SetLong(DailyTimer::LAST_PLAY_TIME_KEY, UnixStamp::kLatest);  // far ahead: no time passed
  EXPECT_EQ(Make(false)->currentTime(), 86400);
  EXPECT_EQ(newDays, 0);
  PlayerPrefX::SetLong(DailyTimer::LAST_PLAY_TIME_KEY, UnixStamp::kEarliest);
  // kNow % 86400 is 80000, so 6400 s are left.
  EXPECT_EQ(Make(false)->currentTime(), 86400 - kNow % 86400);
  EXPECT_EQ(newDays, 1);
}

TEST(DailyTimerTextTest, HoursMinutesAndSecondsWithTwoDigitsAtLeast) {
  EXPECT_EQ(DailyTimer::ConvertToTimeString(0), "00 : 00 : 00");
  EXPECT_EQ(DailyTimer::ConvertToTimeString(3725), "01 : 02 : 05");
  EXPECT_EQ(DailyTimer::ConvertToTimeString(86399), "23 : 59 : 59");
  // Hours don't wrap at 24: 400000 s is 111 h (399600 s) plus 6 min 40 s.
  EXPECT_EQ(DailyTimer::ConvertToTimeString(400000), "111 : 06 : 40");
}

}  // namespace
