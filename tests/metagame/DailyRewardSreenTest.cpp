/*
 * Checks the seven-day reward calendar: which day is today, which claim button shows, what a claim
 * pays and when a cycle restarts. Tests set the cycle start relative to a controlled clock, reopen
 * the screen so it recomputes the day, then select days or call the claim actions. Results are
 * read from the player data, the stored text, the toast and the analytics events. The day count
 * starts at 0 while views and reward keys start at 1. Chest prizes are stored at the claim, and
 * only their reveal depends on stepped frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "foundation/debug/DebugFlags.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "metagame/support/DailyWorld.h"
#include "services/ads/AdsManager.h"

using daily_test::DailyWorld;
using daily_test::Shown;
using namespace std::chrono_literals;

namespace {

class DailyRewardSreenTest : public ::testing::Test {
 protected:
  // Takes the day number 1 to 7; the button list starts at 0.
  DayReward* View(int index) { return screen->dayBtn[index - 1]->gameObject()->GetComponent<DayReward>(); }
  bool Selected(int index) { return View(index)->select->activeSelf(); }
  // Which of the three claim buttons show: free, by ad, locked.
  std::vector<bool> Buttons() { return {Shown(screen->claimBtn), Shown(screen->claimAdBtn), Shown(screen->unClaimBtn)}; }
  // Runs the screen's opening step directly, so a test can apply a changed start or flag as often
  // as it needs.
  void Open() { screen->OnShow(); }
  void Select(int index) { screen->OnSelect(screen->dayBtn[index - 1].get()); }
  int Coins() { return w.api().GetGold(); }
  // Every "Box 2" and "Box 3" item is owned.
  void OwnEveryChestItem() { w.api().UpdateInventory({1, 10, 17, 24, 5, 12, 13, 20}); }
  // The stored record of a day, to set its chest flag.
  DailyReward& Day(const std::string& key) {
    // A reference into the model's own record: writing through it changes the data in place
    // without a save, and the next Open() shows it.
    return *w.api().model()->ReadDictionary<DailyReward>(DataPath::DAILY_REWARD, key);
  }

  DailyWorld w;
  DailyRewardSreen* screen = w.BuildCalendar();
};

TEST_F(DailyRewardSreenTest, OnTheFirstDayDayOneIsTodayAndTheOthersLieAhead) {
  Open();
  EXPECT_EQ(screen->day, 0);
  EXPECT_TRUE(Selected(1));
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(screen->claimBtn->interactable);
  EXPECT_EQ(View(2)->rewardAmount->text(), "x" + std::to_string(w.api().GetReward("Day2")));
  for (int day = 2; day <= 7; ++day) {
    Select(day);
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, true})) << "day " << day << " is a future day";
    EXPECT_FALSE(screen->claimBtn->interactable);
    // Day 2 clears the highlight that opening put on today, and each later day clears the one
    // before it.
    EXPECT_FALSE(Selected(day - 1)) << "the previous highlight goes";
  }
}

TEST(DailyRewardSreenClockTest, TwentyThreeHoursAfterALateStartIsTheNextDayAndDayOneIsMissed) {
  using namespace std::chrono;
  // A plain TEST, because the world must be built with this clock time and the fixture builds its
  // own.
  const LocalDateTime now = local_days{October / 19 / 2022} + 22h;
  DailyWorld w(now);
  DailyRewardSreen* calendar = w.BuildCalendar();
  // Only 23 hours have passed, which is 0 whole days, but 22:00 is earlier in the day than 23:00,
  // so one day is added and the result is 1.
  w.StartCycleAt(now - 23h);  // 23:00 the day before
  calendar->OnShow();
  EXPECT_EQ(calendar->day, 1);
  EXPECT_TRUE(calendar->dayBtn[1]->gameObject()->GetComponent<DayReward>()->select->activeSelf()) << "Day2 is today";
  calendar->OnSelect(calendar->dayBtn[0].get());
  EXPECT_FALSE(Shown(calendar->claimBtn));
  EXPECT_TRUE(Shown(calendar->claimAdBtn)) << "a missed day is claimed through an ad";
  EXPECT_FALSE(Shown(calendar->unClaimBtn));

  // 22 hours are 0 whole days and 22:00 is not earlier than 00:00, so nothing is added.
  w.StartCycleAt(now - 22h);  // 00:00 today
  calendar->OnShow();
  EXPECT_EQ(calendar->day, 0);

  // The start falls on October 22 at 00:00. The difference of -50 hours is cut toward zero to -2
  // days; rounding down would give -3.
  w.StartCycleAt(now + 50h);  // a clock set back behind the start
  calendar->OnShow();
  EXPECT_EQ(calendar->day, -2) << "-2 whole days, and 22:00 is not earlier than the start's 00:00";
  EXPECT_FALSE(Shown(calendar->claimBtn)) << "no day is today";
}

TEST_F(DailyRewardSreenTest, AStartUnderACycleAheadHidesTheClaimAndAFartherOneRestarts) {
  // A claimed Day1 is the marker: it survives while the start stands and is cleared by a restart.
  w.api().SetDailyReward("Day1", true);
  const LocalDateTime ahead = w.Now() + std::chrono::days{5};
  w.StartCycleAt(ahead);
  Open();
  EXPECT_EQ(screen->day, -5);
  EXPECT_FALSE(Shown(screen->claimBtn));
  for (int k = 1; k <= 7; ++k) EXPECT_FALSE(Selected(k)) << "no view is today";
  Select(2);
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, true})) << "every day lies ahead";
  // Opening the calendar must not rewrite a start that lies less than a cycle ahead.
  EXPECT_EQ(CycleDate::Read(CycleDate::kFirstDayKey), ahead) << "the start stands";
  EXPECT_TRUE(w.api().GetDailyReward("Day1"));

  // One start just past the limit and one at the far end of the calendar, which also tries the day
  // arithmetic on a very large distance.
  for (LocalDateTime far : {w.Now() + std::chrono::days{11}, LocalDateTime{std::chrono::local_days{
                                                                 std::chrono::December / 31 / 9999}}}) {
    // Set again on each pass, because the restart in the pass before cleared it.
    w.api().SetDailyReward("Day1", true);
    w.StartCycleAt(far);
    Open();
    EXPECT_EQ(screen->day, 0) << CycleDate::ToText(far);
    // The stored start has whole seconds, so the clock is cut to the same precision before
    // comparing.
    EXPECT_EQ(CycleDate::Read(CycleDate::kFirstDayKey), std::chrono::floor<std::chrono::seconds>(w.Now()));
    EXPECT_FALSE(w.api().GetDailyReward("Day1")) << "a new cycle";
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false})) << "Day1 is today";
  }
}

TEST_F(DailyRewardSreenTest, OnDaysSevenToNineNoDayIsTodayAndEveryUnclaimedDayNeedsAnAd) {
  // Past the seventh reward but short of the tenth day, the cycle neither offers a day as today
  // nor restarts.
  for (int day : {7, 8, 9}) {
    w.StartCycleAt(w.Now() - std::chrono::days{day});
    Open();
    EXPECT_EQ(screen->day, day);
    EXPECT_FALSE(Shown(screen->claimBtn)) << "day " << day;
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(Selected(k)) << "day " << day << ": no view is today";
    // Day 3 is past and unclaimed, so only the ad button shows.
    Select(3);
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false})) << "day " << day;
  }
}

TEST_F(DailyRewardSreenTest, AtTenDaysTheCycleRestartsWithNewUnclaimedDays) {
  w.api().SetDailyReward("Day1", true);
  w.api().SetDailyReward("Day5", true);
  // One value for each of the seven days. Day1's 60 below confirms that the restart drew new
  // amounts.
  w.world.random.values = {1, 1, 1, 1, 1, 1, 1};  // the new draws: the top of each day's range
  // Twelve days is past the limit of ten, so a restart does not need the exact tenth day.
  w.StartCycleAt(w.Now() - std::chrono::days{12});
  Open();
  EXPECT_EQ(screen->day, 0);
  EXPECT_EQ(CycleDate::Read(CycleDate::kFirstDayKey), std::chrono::floor<std::chrono::seconds>(w.Now()));
  for (int k = 1; k <= 7; ++k) EXPECT_FALSE(w.api().GetDailyReward("Day" + std::to_string(k)));
  EXPECT_EQ(w.api().GetReward("Day1"), 60) << "level index 0, day 1, r = 1";
  EXPECT_TRUE(Selected(1));
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false}));
}

TEST_F(DailyRewardSreenTest, AFreeCoinClaimReportsFirstThenPaysTheDayOnce) {
  const int amount = w.api().GetReward("Day1");
  // The amount is drawn at random, so only its range at this level is checked; the rest of the
  // test compares against the drawn value.
  ASSERT_GE(amount, 30);
  ASSERT_LE(amount, 60);
  std::vector<size_t> claimsAtSave;
  // Counts the reports at the moment the gold is saved: 1 means the report went first, 0 would
  // mean the payment did.
  const int listener = DataAPIController::onGoldSaved.AddListener(
      [&](int) { claimsAtSave.push_back(w.world.analytics.Events("daily_claim").size()); });
  Open();
  screen->claimBtn->onClick().Invoke();
  // The lambda refers to a local vector and the event is static, so the listener has to go before
  // the test ends.
  DataAPIController::onGoldSaved.RemoveListener(listener);
  EXPECT_EQ(Coins(), amount);
  EXPECT_EQ(claimsAtSave, (std::vector<size_t>{1})) << "\"daily_claim\" is reported before the claim";
  EXPECT_TRUE(w.api().GetDailyReward("Day1"));
  EXPECT_EQ(screen->rewardAmount->text(), std::to_string(amount));
  EXPECT_EQ(w.Toast(), "Earned " + std::to_string(amount) + " more coins");
  EXPECT_TRUE(View(1)->claimed->activeSelf());
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(screen->claimBtn->interactable);

  // Reopened, the claimed day offers nothing.
  Open();
  // Once Day1 is claimed, neither opening nor selecting it brings a button back, and the balance
  // stays at one payment.
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(Selected(1));
  Select(1);
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Coins(), amount);
}

TEST_F(DailyRewardSreenTest, AChestDayGrantsAndStoresItsItemAtTheClaimAndRevealsItLater) {
  // An item task with goal 1 and progress 0, so a single granted item shows as progress 1.
  w.api().UpdateCurrentTaskDaily({{6, "Get 1 item", 1, 0, 5, false}});
  // Six days back makes the day count 6, which is view 7 and key "Day7".
  w.StartCycleAt(w.Now() - std::chrono::days{6});
  Open();
  ASSERT_TRUE(Selected(7));
  screen->Claim();
  // Stored at once, in the same commit as the claimed flag.
  EXPECT_TRUE(w.api().GetDailyReward("Day7"));
  // Of the unowned chest items 5, 12, 13 and 20 the lowest id is taken and appended after the
  // owned ones.
  const std::vector<int> owned = {1, 10, 17, 24, 5};
  EXPECT_EQ(w.api().GetInventory(), owned) << "the first unowned Box item in id order";
  EXPECT_NE(w.world.Stored().find("\"itemInBag\":[1,10,17,24,5]"), std::string::npos);
  EXPECT_EQ(w.api().getCurrentTaskDaily()[0].curProgress, 1) << "items obtained advance";
  EXPECT_EQ(screen->rewardIcon->sprite(), "Ball 5");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(w.Toast(), "") << "no toast for a chest";

  EXPECT_TRUE(screen->chestDialog->activeSelf());
  EXPECT_EQ(screen->chestSkeleton->animationOn(0), "open");
  EXPECT_FALSE(Shown(screen->claimItemBtn));
  // The icon is already set but scaled to nothing, so the prize stays unseen until the reveal.
  EXPECT_EQ(screen->rewardIcon->gameObject()->transform().localScale().x, 0);
  // 150 frames of 0.01 s keep the button hidden; the next frame reveals it, and the icon has grown
  // to full size 20 frames later.
  w.Frames(150);
  EXPECT_FALSE(Shown(screen->claimItemBtn)) << "1.50 s";
  w.Frames(1);
  EXPECT_TRUE(Shown(screen->claimItemBtn)) << "1.51 s";
  EXPECT_EQ(screen->chestSkeleton->animationOn(0), "opened");
  EXPECT_TRUE(screen->chestSkeleton->loopingOn(0));
  w.Frames(20);
  EXPECT_EQ(screen->rewardIcon->gameObject()->transform().localScale().x, 1);
  screen->CloseReward();
  EXPECT_FALSE(screen->chestDialog->activeSelf());
}

TEST_F(DailyRewardSreenTest, ClosingDuringTheChestWaitKeepsThePrizeEvenWithNoTaskList) {
  w.api().UpdateCurrentTaskDaily({});
  w.StartCycleAt(w.Now() - std::chrono::days{6});
  Open();
  screen->Claim();
  // Closed before any frame has run, so the reveal has not happened yet; the 200 frames then pass
  // its time.
  screen->Close();
  w.Frames(200);
  EXPECT_NE(w.world.Stored().find("\"itemInBag\":[1,10,17,24,5]"), std::string::npos);
  EXPECT_NE(w.world.Stored().find("\"Day7\":{\"check\":true"), std::string::npos);
  // Activated directly, without OnShow(), so hiding the old dialog cannot depend on that call.
  screen->gameObject()->SetActive(true);
  EXPECT_FALSE(screen->chestDialog->activeSelf()) << "reopened, no dialog is left without its button";
}

TEST_F(DailyRewardSreenTest, WithEveryChestItemOwnedAChestDayPaysItsCoinsWithTheCoinIcon) {
  // With no item left to grant, the chest day pays the coin amount drawn for Day7, and the
  // inventory stays at eight items.
  OwnEveryChestItem();
  w.StartCycleAt(w.Now() - std::chrono::days{6});
  Open();
  screen->Claim();
  EXPECT_EQ(Coins(), w.api().GetReward("Day7"));
  EXPECT_EQ(screen->rewardIcon->sprite(), "Coin");
  EXPECT_EQ(w.Toast(), "");
  EXPECT_EQ(w.api().GetInventory().size(), 8u);
}

TEST_F(DailyRewardSreenTest, DayFourShowsAChestOrItsCoins) {
  Day("Day4").item = true;
  Open();
  EXPECT_EQ(View(4)->icon->sprite(), "Box");
  EXPECT_EQ(View(4)->rewardAmount->text(), "");
  // The same day is shown both ways, so the second opening must replace the chest icon and fill in
  // the amount again.
  Day("Day4").item = false;
  Open();
  EXPECT_EQ(View(4)->icon->sprite(), "Coin");
  EXPECT_EQ(View(4)->rewardAmount->text(), "x" + std::to_string(Day("Day4").reward));
}

TEST_F(DailyRewardSreenTest, AWatchedAdClaimsAMissedDayAndReportsAfterTheClaim) {
  // Two days back makes Day3 today and leaves Day1 missed, the case that needs an ad.
  w.StartCycleAt(w.Now() - std::chrono::days{2});
  Open();
  Select(1);
  ASSERT_TRUE(Shown(screen->claimAdBtn));
  const int amount = w.api().GetReward("Day1");
  std::vector<size_t> passClaimsAtSave;
  const int listener = DataAPIController::onGoldSaved.AddListener(
      [&](int) { passClaimsAtSave.push_back(w.world.analytics.Events("daily_pass_claim").size()); });
  // Calls the step that follows a watched ad, so no ad service is needed.
  screen->ClaimAdWatched();
  DataAPIController::onGoldSaved.RemoveListener(listener);
  EXPECT_EQ(Coins(), amount);
  EXPECT_TRUE(w.api().GetDailyReward("Day1"));
  // 0 at the save and 1 afterwards: the opposite order to the free claim, which reports before it
  // pays.
  EXPECT_EQ(passClaimsAtSave, (std::vector<size_t>{0}));
  EXPECT_EQ(w.world.analytics.Events("daily_pass_claim").size(), 1u) << "reported after the claim";
  EXPECT_TRUE(w.world.analytics.Events("daily_claim").empty());
}

TEST_F(DailyRewardSreenTest, WithNoAdLoadedOrNoFacadeTheAdButtonsPayNothing) {
  w.StartCycleAt(w.Now() - std::chrono::days{2});
  Open();
  Select(1);
  // No AdsManager exists yet, so both buttons must cope without one. Once it is added but has no
  // ad loaded, a tap brings only the toast.
  screen->claimAdBtn->onClick().Invoke();
  screen->watchAd->onClick().Invoke();
  EXPECT_FALSE(w.api().GetDailyReward("Day1")) << "no facade: nothing";
  w.eng().CreateObject("AdsManager")->AddComponent<AdsManager>();
  screen->claimAdBtn->onClick().Invoke();
  screen->watchAd->onClick().Invoke();
  EXPECT_FALSE(w.api().GetDailyReward("Day1"));
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(w.Toast(), "Ad not available!!!");
  EXPECT_TRUE(Shown(screen->claimAdBtn)) << "the buttons stay as they were";
}

TEST_F(DailyRewardSreenTest, TheAdActionsDoNothingWhenNoDayIsSelected) {
  w.StartCycleAt(w.Now() - std::chrono::days{8});  // no view is today, so none is selected
  Open();
  // The three actions work on the selected day. With none selected each must return without
  // paying, reporting or setting a flag.
  screen->ClaimAdWatched();
  screen->WatchAdWatched();
  screen->Claim();
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(w.world.analytics.Events("daily_pass_claim").empty());
  for (int k = 1; k <= 7; ++k) EXPECT_FALSE(w.api().GetDailyReward("Day" + std::to_string(k)));
}

TEST_F(DailyRewardSreenTest, TheExtraCoinsAdPaysTheSelectedDayAgainWithoutTouchingItsFlag) {
  Open();
  // Shown by hand, since it starts hidden and the check below needs to see it close.
  screen->rewardClaimed->gameObject()->SetActive(true);
  screen->WatchAdWatched();
  const int amount = w.api().GetReward("Day1");
  EXPECT_EQ(Coins(), amount);
  // This payment is separate from the claim: the day can still be claimed afterwards.
  EXPECT_FALSE(w.api().GetDailyReward("Day1"));
  EXPECT_FALSE(screen->rewardClaimed->gameObject()->activeSelf());
  EXPECT_EQ(w.Toast(), "Earned " + std::to_string(amount) + " more coins");
}

TEST_F(DailyRewardSreenTest, TheRewardPanelStartsHiddenAndTheCountdownRunsEachFrame) {
  EXPECT_FALSE(screen->rewardClaimed->gameObject()->activeSelf());
  w.Frames(1);
  // Nothing is carried between the parts: 23 - 10, 59 - 20 and 60 - 0 give 13:39:60, which equals
  // the 13:40:00 left until midnight.
  EXPECT_EQ(screen->clockTimer->text(), "13:39:60") << "at 10:20:00";
  screen->closeBtn->onClick().Invoke();
  EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST_F(DailyRewardSreenTest, TheNextDayButtonShowsAndWorksOnlyWithDev) {
  EXPECT_FALSE(screen->nextDayBtn->gameObject()->activeSelf());
  // Calling the action directly with the flag off must not move the start, so the hidden button is
  // not the only guard.
  screen->NextDay();
  Open();
  EXPECT_EQ(screen->day, 0);

  // Set before the second calendar is built, so that its button shows.
  DebugFlags::dev = true;
  DailyRewardSreen* dev = w.BuildCalendar();
  EXPECT_TRUE(dev->nextDayBtn->gameObject()->activeSelf());
  // Each press moves the start one day back and reopens the calendar, so the count follows the
  // presses up to 9; the tenth reaches the restart limit.
  for (int press = 1; press <= 9; ++press) {
    dev->NextDay();
    EXPECT_EQ(dev->day, press);
  }
  dev->NextDay();
  EXPECT_EQ(dev->day, 0) << "the tenth press restarts the cycle";

  // A start it does not believe is not moved into belief: the press restarts the cycle.
  w.StartCycleAt(w.Now() + std::chrono::days{10} + 12h);
  // Moving this start by one day would leave it 9 days and 12 hours ahead, which would stand. Day
  // 0 and a start equal to now show that the press restarted the cycle instead.
  dev->NextDay();
  EXPECT_EQ(dev->day, 0);
  EXPECT_EQ(CycleDate::Read(CycleDate::kFirstDayKey), std::chrono::floor<std::chrono::seconds>(w.Now()));
}

}  // namespace
