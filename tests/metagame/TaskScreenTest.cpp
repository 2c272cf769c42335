/*
 * Exercises the daily task screen: its rows, its three chests, the change of day, the shared
 * reward cycle and the closing actions. Tests store a task list through the player API, open the
 * screen, tap rows or move the dates, and then compare the screen with what is stored. The screen
 * depends on two stored dates: the last day decides whether the list is renewed, and the first day
 * gives the position in the cycle. Both must be set before SetListTask() runs, since that call is
 * what reads them. Frames advance by 0.01 s, which the checks on moving bars rely on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "foundation/debug/DebugFlags.h"
#include "gamedata/support/TaskLists.h"
#include "gameplay/input/SwipeDetector.h"
#include "metagame/support/DailyWorld.h"
#include "services/ads/AdsManager.h"
#include "engine/prefs/Preferences.h"

using daily_test::DailyWorld;
using daily_test::Shown;
using player_test::Ids;

namespace {

// Rows of the default task table: id, goal, coins.
const TaskCurrentDaily kWin{3, "Win 1 level", 1, 1, 2, false};        // 30 coins
// The members are id, text, goal, progress, kind and claimed flag. Each of these tasks is already
// at its goal, so it can be claimed at once; the coins come from the table and are not part of the
// record.
const TaskCurrentDaily kPiece{4, "Find 1 puzzle piece", 1, 1, 3, false};  // 40
const TaskCurrentDaily kEarn{5, "Earn 100 coins", 100, 100, 4, false};  // 50
const TaskCurrentDaily kItem{6, "Get 1 item", 1, 1, 5, false};         // 60
const TaskCurrentDaily kBalls{1, "Knock out 10 balls", 10, 10, 1, false};  // 50

// The world is declared before the screen because the screen is built from it. The pointers given
// out by the helpers stay owned by the screen.
class TaskScreenTest : public ::testing::Test {
 protected:
  void Open() {
    screen->gameObject()->SetActive(true);
    screen->SetListTask();
  }
  TaskItem* Row(int i) { return screen->lists[i].get(); }
  // Chests are numbered from 1, as in the player API, while the array starts at 0.
  BoxDaily* Chest(int n) { return screen->boxDaily[n - 1].get(); }
  // A chest's look: "locked", "ready" or "claimed".
  std::string Look(int n) {
    BoxDaily* box = Chest(n);
    const bool glow = box->glow->activeSelf(), closed = box->boxImg->gameObject()->activeSelf();
    const bool open = box->claimImg->gameObject()->activeSelf();
    const bool tap = box->gameObject()->GetComponent<AnimatedButton>()->interactable;
    if (!glow && closed && !open && !tap) return "locked";
    if (glow && closed && !open && tap) return "ready";
    if (!glow && !closed && open && !tap) return "claimed";
    // The four flags can combine in 16 ways and only three of them are valid looks. Any other mix
    // gets its own word, so a half-updated chest fails the comparison instead of passing for a
    // neighbouring look.
    return "mixed";
  }
  std::vector<std::string> Looks() { return {Look(1), Look(2), Look(3)}; }
  void Yesterday() {
    // Moves the stored last day back by 24 hours, so the next check of the date sees a new day
    // without the clock being touched.
    CycleDate::Write(CycleDate::kLastDayKey, w.Now() - std::chrono::days{1});
  }

  DailyWorld w;
  TaskScreen* screen = w.BuildTasks();
};

// The state seeded first stands for yesterday: a claimed task list, 60 points and an opened chest.
// A new day must wipe all three, and a second refresh on the same day must wipe none.
TEST_F(TaskScreenTest, ANewDayBringsANewListAndClosedChestsAndTheSameDayKeepsThem) {
  w.api().UpdateCurrentTaskDaily({kWin});
  w.api().SetProgressDaily(60);
  w.api().SetBoxDaily(1, true);
  Yesterday();
  Open();
  // Asked for again after the opening with the same level. It yields the same tasks, so comparing
  // ids is enough to tell that the list was renewed.
  const std::vector<TaskCurrentDaily> expected = w.api().LoadDailyTask(w.api().GetCurrentLevel(), false);
  EXPECT_EQ(Ids(w.api().getCurrentTaskDaily()), Ids(expected));
  EXPECT_EQ(expected.size(), 5u);
  EXPECT_EQ(w.api().GetProgressDaily(), 0);
  EXPECT_FALSE(w.api().GetBoxDaily(1));
  EXPECT_EQ(Looks(), (std::vector<std::string>{"locked", "locked", "locked"}));
  // The stored date has whole seconds, so the current time is cut down to seconds before the two
  // are compared.
  EXPECT_EQ(CycleDate::Read(CycleDate::kLastDayKey), std::chrono::floor<std::chrono::seconds>(w.Now()));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Row(i)->gameObject()->activeSelf());

  // Later the same day the refresh keeps what the day has made.
  w.api().UpdateCurrentTaskDaily({kWin, kPiece});
  w.api().SetProgressDaily(20);
  w.api().SetBoxDaily(1, true);
  screen->SetListTask();
  EXPECT_EQ(Ids(w.api().getCurrentTaskDaily()), (std::vector<int>{3, 4}));
  EXPECT_EQ(w.api().GetProgressDaily(), 20);
  // The first chest stays claimed because its stored flag was set, not because of the points.
  EXPECT_EQ(Looks(), (std::vector<std::string>{"claimed", "locked", "locked"}));
  EXPECT_TRUE(Row(1)->gameObject()->activeSelf());
  EXPECT_FALSE(Row(2)->gameObject()->activeSelf()) << "rows without a task hide";
}

// Each claim adds 20 points, so the chests become ready at 20, 60 and 100, that is after the
// first, third and fifth claim. The coins add up to 30 + 40 + 50 + 60 + 50 = 230.
TEST_F(TaskScreenTest, FiveClaimsPayEachRowFillTheBarAndReadyTheChestsAtOneThreeAndFive) {
  w.api().UpdateCurrentTaskDaily({kWin, kPiece, kEarn, kItem, kBalls});
  Open();
  screen->GetProgressBar();
  const int paid[] = {30, 40, 50, 60, 50};
  const std::vector<std::string> looks[] = {
      {"ready", "locked", "locked"}, {"ready", "locked", "locked"}, {"ready", "ready", "locked"},
      {"ready", "ready", "locked"},  {"ready", "ready", "ready"},
  };
  int coins = 0;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(Shown(Row(i)->buttonClaim)) << i;
    // A task at its goal offers the free claim and hides the skip by ad; the two buttons exclude
    // each other.
    EXPECT_FALSE(Shown(Row(i)->buttonClaimAd)) << i;
    Row(i)->buttonClaim->onClick().Invoke();
    coins += paid[i];
    EXPECT_EQ(w.api().GetGold(), coins) << "claim " << i + 1;
    EXPECT_EQ(w.api().GetProgressDaily(), 20 * (i + 1));
    EXPECT_EQ(Looks(), looks[i]) << "claim " << i + 1;
    EXPECT_FALSE(Shown(Row(i)->buttonClaim));
    EXPECT_TRUE(w.api().getCurrentTaskDaily()[i].isClaim);
  }
  EXPECT_EQ(w.world.analytics.Events("task_claim").size(), 5u);
  // 50 frames of 0.01 s cover the bar's 0.5 s after the last claim.
  w.Frames(50);
  EXPECT_FLOAT_EQ(screen->slider->value(), 1.0f) << "the bar tweens to the full day in 0.5 s";

  // Reopened, claimed rows offer nothing and pay nothing more.
  screen->SetListTask();
  // The claimed flag is stored with each task, so a refreshed row must stay closed and the balance
  // must stay at the sum already paid.
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(Shown(Row(i)->buttonClaim));
    EXPECT_FALSE(Shown(Row(i)->buttonClaimAd));
  }
  EXPECT_EQ(w.api().GetGold(), coins);
}

TEST_F(TaskScreenTest, ASkipByAdFinishesTheTaskAndCountsLikeAFreeClaim) {
  // The shared row is constant, so a copy is changed: 3 of 10 balls leaves the task unfinished,
  // and its row offers the ad instead of the claim.
  TaskCurrentDaily partly = kBalls;
  partly.curProgress = 3;
  w.api().UpdateCurrentTaskDaily({partly});
  Open();
  EXPECT_FALSE(Shown(Row(0)->buttonClaim));
  EXPECT_TRUE(Shown(Row(0)->buttonClaimAd));
  // Calls the step that follows a watched ad directly, since no ad can be shown here. It lifts the
  // progress from 3 to the goal of 10, then pays and counts the row as a normal claim does.
  Row(0)->SkipWatched();
  const TaskCurrentDaily stored = w.api().getCurrentTaskDaily()[0];
  EXPECT_EQ(stored.curProgress, 10);
  EXPECT_TRUE(stored.isClaim);
  EXPECT_EQ(w.api().GetGold(), 50);
  EXPECT_EQ(w.api().GetProgressDaily(), 20);
  EXPECT_EQ(Row(0)->progressValue, 10);
  EXPECT_EQ(w.world.analytics.Events("task_claim").size(), 1u);

  // With no ad to show, or no facade, the button changes nothing.
  w.api().UpdateCurrentTaskDaily({partly});
  screen->SetListTask();
  // The first tap finds no ads manager; the second, after one is created, finds no ad. Neither may
  // finish the task or add to the 50 coins already earned.
  Row(0)->buttonClaimAd->onClick().Invoke();
  w.eng().CreateObject("AdsManager")->AddComponent<AdsManager>();
  Row(0)->buttonClaimAd->onClick().Invoke();
  EXPECT_EQ(w.api().getCurrentTaskDaily()[0].curProgress, 3);
  EXPECT_EQ(w.api().GetGold(), 50);
}

// Here the row acts on its own while the screen is open: no refresh is called after the date
// moves, and a single frame is enough for the row to notice.
TEST_F(TaskScreenTest, AClaimedRowRemovesItsTaskWhenANewDayBegins) {
  TaskCurrentDaily claimed = kWin;
  claimed.isClaim = true;
  w.api().UpdateCurrentTaskDaily({kPiece, claimed});
  Open();
  w.Frames(2);
  EXPECT_TRUE(Row(1)->gameObject()->activeSelf()) << "the same day";
  Yesterday();
  w.Frames(1);
  EXPECT_FALSE(Row(1)->gameObject()->activeSelf());
  EXPECT_TRUE(Row(0)->gameObject()->activeSelf()) << "an unclaimed task stays";
  // The task leaves the stored list as well as the screen, so it will not return at the next
  // refresh.
  EXPECT_EQ(Ids(w.api().getCurrentTaskDaily()), (std::vector<int>{4}));
}

// The claimed tasks stand first and last around an unclaimed one, so the removal has to deal with
// both ends of the list. It is called without opening the screen, since it works on the stored
// list alone.
TEST_F(TaskScreenTest, CheckListTaskDropsClaimedTasksOnlyOnANewDay) {
  TaskCurrentDaily claimed = kWin;
  claimed.isClaim = true;
  TaskCurrentDaily alsoClaimed = kItem;
  alsoClaimed.isClaim = true;
  w.api().UpdateCurrentTaskDaily({claimed, kPiece, alsoClaimed});
  screen->CheckListTask();
  EXPECT_EQ(Ids(w.api().getCurrentTaskDaily()), (std::vector<int>{3, 4, 6}));
  Yesterday();
  screen->CheckListTask();
  EXPECT_EQ(Ids(w.api().getCurrentTaskDaily()), (std::vector<int>{4}));
}

TEST_F(TaskScreenTest, ARowStartsItsSliderAtZeroAndEasesToTheProgress) {
  TaskCurrentDaily partly = kBalls;
  // Changing the goal on the copy leaves the id alone, and the reward label still reads the 50
  // coins that belong to the id.
  partly.goal = 5;
  partly.curProgress = 3;
  w.api().UpdateCurrentTaskDaily({partly});
  Open();
  engine::Slider* slider = Row(0)->progress.get();
  EXPECT_EQ(slider->maxValue(), 5);
  // Read before any frame has run: the text shows 3/5 at once while the bar still has its way to
  // go.
  EXPECT_EQ(slider->value(), 0);
  EXPECT_EQ(Row(0)->progressLb->text(), "3/5");
  EXPECT_EQ(Row(0)->rewardLb->text(), "X50");
  EXPECT_EQ(Row(0)->name->text(), "Knock out 10 balls");
  w.Frames(1);
  EXPECT_NEAR(slider->value(), 0.15f, 1e-5) << "3 x 0.01 s x 5";
  // 300 more frames are 3 s, far longer than the bar needs. The end is compared with a tolerance
  // because the value is a sum of small float steps.
  w.Frames(300);
  EXPECT_NEAR(slider->value(), 3.0f, 1e-3);
}

// Seven tasks are stored and the screen has five rows, so the last two simply go unshown. The
// first has an id that is in no table, which must not keep the rows after it from being filled.
TEST_F(TaskScreenTest, ALongStoredListShowsFiveRowsAndAnUnknownTaskPaysNothing) {
  TaskCurrentDaily unknown{99, "Lost task", 1, 1, 2, false};
  w.api().UpdateCurrentTaskDaily({unknown, kWin, kPiece, kEarn, kItem, kBalls, kWin});
  // Set up before the opening, because the message about the unknown id is logged while the rows
  // are being filled.
  engine::LogCapture log;
  Open();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Row(i)->gameObject()->activeSelf());
  EXPECT_EQ(static_cast<const TaskCurrentDaily&>(Row(4)->record).id, kItem.id);
  EXPECT_EQ(Row(0)->rewardLb->text(), "X0");
  EXPECT_TRUE(log.Contains("task id 99"));
  // Claiming the unknown task pays nothing but still marks it as claimed, so the row is finished
  // like any other.
  Row(0)->Claim();
  EXPECT_EQ(w.api().GetGold(), 0);
  EXPECT_TRUE(w.api().getCurrentTaskDaily()[0].isClaim);
}

// The cycle restarts once ten days have passed: 11 days gives day 0 and clears the daily reward
// flags, while 4 days is kept as day 4.
TEST_F(TaskScreenTest, TheScreenCountsTheSharedCycleDayAndRestartsIt) {
  w.api().SetDailyReward("Day2", true);
  w.StartCycleAt(w.Now() - std::chrono::days{11});
  Open();
  EXPECT_EQ(screen->day, 0);
  EXPECT_FALSE(w.api().GetDailyReward("Day2"));
  w.StartCycleAt(w.Now() - std::chrono::days{4});
  screen->SetListTask();
  EXPECT_EQ(screen->day, 4);
  // Written past the date helper as raw text, the way to get an unreadable value into the store.
  engine::Preferences::Current().SetString(std::string(CycleDate::kFirstDayKey), "not a date");
  w.api().SetDailyReward("Day3", true);
  screen->SetListTask();
  EXPECT_EQ(screen->day, 0) << "an unreadable start counts as ten days: a restart";
  EXPECT_FALSE(w.api().GetDailyReward("Day3"));
  // A start in the year 9999 counts the same; one five days ahead stands with a negative day.
  engine::Preferences::Current().SetString(std::string(CycleDate::kFirstDayKey), "12/31/9999 23:59:59");
  // Set again because the restart just before has cleared it; otherwise the check below would hold
  // without a second restart.
  w.api().SetDailyReward("Day3", true);
  screen->SetListTask();
  EXPECT_EQ(screen->day, 0);
  EXPECT_FALSE(w.api().GetDailyReward("Day3"));
  // A start in the near future is not treated as an error: the day is the plain difference, 0 - 5
  // = -5, and no restart follows.
  w.StartCycleAt(w.Now() + std::chrono::days{5});
  screen->SetListTask();
  EXPECT_EQ(screen->day, -5);
}

TEST_F(TaskScreenTest, CountdownTitleAndClosingActions) {
  Open();
  w.Frames(1);
  EXPECT_EQ(screen->clockTimer->text(), "13:39:60");
  EXPECT_EQ(screen->screenNameText->text(), "DAILY TASKS");
  // The window and the chest are opened by hand so that the close has something to hide. The
  // second opening below checks that a tap on the window does the same as the call.
  screen->rewardScreen->gameObject()->SetActive(true);
  screen->chest->SetActive(true);
  screen->CloseReward();
  EXPECT_FALSE(screen->rewardScreen->gameObject()->activeSelf());
  EXPECT_FALSE(screen->chest->activeSelf());
  EXPECT_FALSE(Shown(screen->claimBtn));
  screen->rewardScreen->gameObject()->SetActive(true);
  screen->rewardScreen->onClick().Invoke();
  EXPECT_FALSE(screen->rewardScreen->gameObject()->activeSelf());
  // The flag is static and shared with the input code. It starts at false here so that the true
  // seen after closing must come from CloseOutSide().
  OstrevStudio::Scripts::SwipeDetector::isSwipe = false;
  screen->CloseOutSide();
  EXPECT_FALSE(screen->gameObject()->activeSelf());
  EXPECT_TRUE(OstrevStudio::Scripts::SwipeDetector::isSwipe);
}

TEST_F(TaskScreenTest, TheDayPassButtonShowsAndWorksOnlyWithDev) {
  w.api().UpdateCurrentTaskDaily({kWin});
  Open();
  EXPECT_FALSE(screen->daypass->gameObject()->activeSelf());
  // Called directly although the button is hidden: without the flag the action itself must do
  // nothing, so the single stored task survives.
  screen->DayPassTest();
  EXPECT_EQ(Ids(w.api().getCurrentTaskDaily()), (std::vector<int>{3}));

  // The flag is set before a second screen is built over the same world, since the first one was
  // already opened without it.
  DebugFlags::dev = true;
  TaskScreen* dev = w.BuildTasks();
  dev->gameObject()->SetActive(true);
  EXPECT_TRUE(dev->daypass->gameObject()->activeSelf());
  dev->DayPassTest();
  EXPECT_EQ(w.api().getCurrentTaskDaily().size(), 5u) << "a past \"LastDay\": a new list";
}

}  // namespace
