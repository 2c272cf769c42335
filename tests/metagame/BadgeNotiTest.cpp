/*
 * Checks when the lobby's notification dots show, using a real player world in a temporary folder,
 * a small store table and a fixed clock. The tests change player data through world.api, then
 * either call one refresh directly or let a data event or a stepped frame cause it, and read which
 * dot objects are active. RecordingBadges logs each refresh and then runs the base one, so a test
 * can check both the calls and their effect. The fixture fills in the dots before it activates the
 * holder. The player data events are static, so listener counts are compared with earlier
 * readings, not with fixed numbers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "foundation/clock/CycleDate.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "gamedata/support/PlayerWorld.h"
#include "metagame/badges/BadgeNoti.h"

using engine::GameObject;
using player_test::PlayerWorld;
using player_test::TableTexts;
using player_test::TempDir;

namespace {

constexpr int64_t kFrame = 10000;  // 0.01 s

// Owned: the four free items. For coins: ball 50 and 120, obstacle 300, board theme 150; the hole and
// one ball are sold by other ways only.
TableTexts StoreTables() {
  // Tab-separated text with a header row, then one item per line. The method column matters as
  // much as the price: Ball 2 at 20 and Hole 1 at 30 are the cheapest priced rows, yet neither is
  // sold for coins.
  TableTexts texts;
  texts.item =
      "id\tname\tprice\ttype\tmethod\n"
      "1\tBall 0\t0\t1\tCoin\n"
      "2\tBall 1\t120\t1\tCoin\n"
      "3\tBall 2\t20\t1\tSpin\n"
      "4\tBall 3\t50\t1\tCoin\n"
      "10\tObstacle 0\t0\t4\tCoin\n"
      "11\tObstacle 1\t300\t4\tCoin\n"
      "17\tHole 0\t0\t5\tCoin\n"
      "18\tHole 1\t30\t5\tBox 2\n"
      "24\tMap 0\t0\t3\tCoin\n"
      "25\tMap 1\t150\t3\tCoin\n";
  return texts;
}

// Records the refreshes the holder runs, frame by frame.
class RecordingBadges : public BadgeNoti {
  ENGINE_COMPONENT(RecordingBadges)

 public:
  using BadgeNoti::BadgeTask;
  // The entry carries the amount, so a test can tell which balance the refresh was given, for
  // example "store 100".
  void BadgeStore(int coin) override {
    calls.push_back("store " + std::to_string(coin));
    BadgeNoti::BadgeStore(coin);
  }
  // On its own this override would hide the base's other overloads of the name; the
  // using-declaration above keeps BadgeTask(false) callable on a RecordingBadges.
  void BadgeTask() override {
    calls.push_back("task");
    BadgeNoti::BadgeTask();
  }
  void BadgeGift() override {
    calls.push_back("gift");
    BadgeNoti::BadgeGift();
  }
  void BadgeArchive() override {
    calls.push_back("archive");
    BadgeNoti::BadgeArchive();
  }
  // Returns the log and leaves it empty, so each call covers only the refreshes since the previous
  // one.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;
};

class BadgeNotiTest : public ::testing::Test {
 protected:
  BadgeNotiTest() {
    using namespace std::chrono;
    // The time never moves during a test, so a cycle start written by the code under test can be
    // compared as text with a later LocalNow().
    engine::WallClock::Set([] { return sys_days{2022y / October / 18} + 10h + 20min + 30s; });
    world.api->InitData();
    // The four rows priced 0, one of each type. Every other row starts unowned.
    world.api->UpdateInventory({1, 10, 17, 24});
    GameObject* holder = world.eng.CreateObject("BadgeNoti");
    // The holder stays inactive while its fields are filled, so nothing that runs on activation
    // can meet an unset dot. Keep SetActive(true) as the last step.
    holder->SetActive(false);
    badges = holder->AddComponent<RecordingBadges>();
    // The order counts: On() and the BadgeNoti::k... constants index this vector, so moving a name
    // changes which dot a test reads.
    for (const char* name : {"StoreDot", "TaskDot", "PuzzleDot", "GiftDot"}) badges->badgeNoti.push_back(Dot(name));
    badges->badgeSpin = Dot("SpinDot");
    badges->badgeBall = Dot("BallDot");
    badges->badgeObs = Dot("ObstacleDot");
    badges->badgeTrap = Dot("HoleDot");
    badges->badgeTheme = Dot("ThemeDot");
    holder->SetActive(true);
  }

  // Each dot starts hidden, so a dot found active was shown by a refresh.
  engine::Ref<GameObject> Dot(const char* name) {
    GameObject* dot = world.eng.CreateObject(name);
    dot->SetActive(false);
    return dot->ref();
  }
  bool On(int index) const { return badges->badgeNoti[index]->activeSelf(); }
  // Counts back from the fixed clock. A negative argument puts the start in the future: -5 writes
  // a start five days ahead.
  void StartCycleDaysAgo(int days) {
    CycleDate::Write(CycleDate::kFirstDayKey, CycleDate::LocalNow() - std::chrono::days{days});
  }
  // The list is read, extended and saved as a whole, so tasks already there survive. Goal 1 with
  // progress 1 makes the added task a finished one.
  void AddFinishedTask() {
    std::vector<TaskCurrentDaily> tasks = world.api->getCurrentTaskDaily();
    tasks.push_back({99, "done", 1, 1, 1, false});
    world.api->UpdateCurrentTaskDaily(tasks);
  }

  // Must stay above world, which is built from its path. Members are destroyed in reverse order,
  // so the folder also outlives the world that uses it.
  TempDir dir;
  PlayerWorld world{dir.path(), StoreTables()};
  RecordingBadges* badges = nullptr;
};

TEST_F(BadgeNotiTest, TheStoreDotsFollowTheSpinPriceAndTheCheapestUnownedCoinItem) {
  struct Case {
    int level, coin;
    bool store, spin, ball, obstacle, hole, theme;
  };
  // The rows run in order on one holder, so dots must go out as well as light up. From {0, 150} to
  // {9, 265} the coins rise, but the spin dot turns off because 265 is below the new price of 266.
  // At 300 the obstacle is affordable too. The store dot is on whenever at least one of the others
  // is.
  const Case cases[] = {
      // level index 0: a spin costs 100
      {0, 49, false, false, false, false, false, false},
      {0, 99, true, false, true, false, false, false},  // the 50-coin ball
      {0, 100, true, true, true, false, false, false},  // exactly the spin price
      {0, 150, true, true, true, false, false, true},
      // level index 9: a spin costs 266
      {9, 265, true, false, true, false, false, true},
      {9, 300, true, true, true, true, false, true},
  };
  for (const Case& c : cases) {
    // BadgeStore receives only the amount. The level that sets the spin price comes from the
    // model, so it has to be written first.
    world.model->UpdateData(DataPath::CURRENTLEVEL, c.level);
    badges->BadgeStore(c.coin);
    const std::string at = "level " + std::to_string(c.level) + ", " + std::to_string(c.coin) + " coins";
    EXPECT_EQ(On(BadgeNoti::kStore), c.store) << at;
    EXPECT_EQ(badges->badgeSpin->activeSelf(), c.spin) << at;
    EXPECT_EQ(badges->badgeBall->activeSelf(), c.ball) << at;
    EXPECT_EQ(badges->badgeObs->activeSelf(), c.obstacle) << at;
    // Hole 1 costs 30, less than any amount in the table, so only its method keeps this dot dark.
    EXPECT_EQ(badges->badgeTrap->activeSelf(), c.hole) << at << ": the hole is sold by chests only";
    EXPECT_EQ(badges->badgeTheme->activeSelf(), c.theme) << at;
  }
  EXPECT_EQ(world.api->GetGold(), 0) << "the passed amount is compared, not the stored balance";

  world.model->UpdateData(DataPath::CURRENTLEVEL, 0);
  // Ids 3 and 18 remain unowned, and neither has the method Coin. With 99 coins nothing is in
  // reach; with 1000 only the spin is.
  world.api->UpdateInventory({1, 2, 4, 10, 11, 17, 24, 25});  // every coin item owned
  badges->BadgeStore(99);
  EXPECT_FALSE(On(BadgeNoti::kStore));
  badges->BadgeStore(1000);
  EXPECT_TRUE(On(BadgeNoti::kStore)) << "the spin price alone";
  EXPECT_FALSE(badges->badgeBall->activeSelf() || badges->badgeObs->activeSelf() ||
               badges->badgeTheme->activeSelf());
}

TEST_F(BadgeNotiTest, ASavedBalanceRefreshesTheStoreDotsThroughThePlayerDataEvent) {
  // No refresh is called here. 60 coins reach the 50-coin ball; after -30 the remaining 30 reach
  // nothing, so the saved balance must also switch the dot off.
  world.api->AddGold(60);
  EXPECT_TRUE(On(BadgeNoti::kStore));
  EXPECT_TRUE(badges->badgeBall->activeSelf());
  world.api->AddGold(-30);
  EXPECT_FALSE(On(BadgeNoti::kStore));
}

TEST_F(BadgeNotiTest, ASavedPuzzleFlagRefreshesTheCollectionDotOnceAndOtherFlagsNothing) {
  // Drops what the setup recorded, so the lists below hold only what SetBadge caused.
  badges->Take();
  world.api->SetBadge(true, 3);
  // The whole list is compared, so a second listener on the flag event would fail here with two
  // entries.
  EXPECT_EQ(badges->Take(), std::vector<std::string>{"archive"});
  EXPECT_TRUE(On(BadgeNoti::kArchive));
  world.api->SetBadge(false, 3);
  EXPECT_EQ(badges->Take(), std::vector<std::string>{"archive"});
  EXPECT_FALSE(On(BadgeNoti::kArchive));
  for (int index : {1, 2, 4}) world.api->SetBadge(true, index);
  EXPECT_TRUE(badges->Take().empty()) << "no other dot reads the flags";
}

TEST_F(BadgeNotiTest, TheHolderListensToThePlayerDataOnlyWhileItLives) {
  // The events are static and may have other listeners, so only the change from these readings is
  // checked.
  const int gold = DataAPIController::onGoldSaved.listenerCount();
  const int tasks = DataAPIController::onTaskGoalReached.listenerCount();
  const int flags = DataAPIController::onBadgeSaved.listenerCount();
  GameObject* later = world.eng.CreateObject("LaterHolder");
  later->AddComponent<BadgeNoti>();  // a second holder removes itself and listens to nothing
  EXPECT_EQ(DataAPIController::onGoldSaved.listenerCount(), gold);
  world.eng.Destroy(badges->gameObject());
  // The frame lets the pending destruction finish before the counts are read.
  world.eng.Step(10000);
  EXPECT_EQ(DataAPIController::onGoldSaved.listenerCount(), gold - 1);
  EXPECT_EQ(DataAPIController::onTaskGoalReached.listenerCount(), tasks - 1);
  EXPECT_EQ(DataAPIController::onBadgeSaved.listenerCount(), flags - 1);
  // A listener left behind would be called here on a holder that no longer exists.
  world.api->AddGold(60);  // the scene has gone: nothing to refresh
  world.api->SetBadge(true, 3);
}

TEST_F(BadgeNotiTest, TheTaskDotShowsAWaitingChestOrAFinishedTask) {
  struct Case {
    int progress;
    std::vector<int> claimedChests;
    bool finishedTask, dot;
  };
  // The loop itself clears no claim, so the rows are ordered with growing claim lists. The last
  // row names no chest and has no progress: its dot comes from the finished task alone.
  const Case cases[] = {
      {0, {}, false, false},        {20, {}, false, true},       {20, {1}, false, false},
      {60, {1}, false, true},       {60, {1, 2}, false, false},  {100, {1, 2}, false, true},
      {100, {1, 2, 3}, false, false}, {100, {1, 2, 3}, true, true}, {0, {}, true, true},
  };
  for (const Case& c : cases) {
    // The call adds to the stored progress and stops at zero. After a row with 20, -100 gives 0
    // and +60 then gives exactly 60.
    world.api->SetProgressDaily(-100);
    world.api->SetProgressDaily(c.progress);
    for (int chest : c.claimedChests) world.api->SetBoxDaily(chest, true);
    world.api->UpdateCurrentTaskDaily({});
    if (c.finishedTask) AddFinishedTask();
    badges->BadgeTask();
    EXPECT_EQ(On(BadgeNoti::kTask), c.dot) << "progress " << c.progress << ", " << c.claimedChests.size()
                                           << " chests claimed, finished task " << c.finishedTask;
  }
  // The last row's finished task is still in the list, so the argument alone hides the dot, and
  // the plain call brings it back.
  badges->BadgeTask(false);
  EXPECT_FALSE(On(BadgeNoti::kTask)) << "hidden even while a finished task waits";
  badges->BadgeTask();
  EXPECT_TRUE(On(BadgeNoti::kTask));
}

TEST_F(BadgeNotiTest, TheGiftDotPointsAtTodaysRewardKeepsItsStateOnDaysSevenToNineAndRestartsAtTen) {
  for (int day = 0; day <= 6; ++day) {
    StartCycleDaysAgo(day);
    // The day count starts at 0 and the reward keys at 1, so day 6 is stored under "Day7".
    const std::string today = "Day" + std::to_string(day + 1);
    world.api->SetDailyReward(today, false);
    badges->BadgeGift();
    EXPECT_TRUE(On(BadgeNoti::kGift)) << day;
    world.api->SetDailyReward(today, true);
    badges->BadgeGift();
    EXPECT_FALSE(On(BadgeNoti::kGift)) << day;
  }
  // Both starting states are needed: with one alone, a refresh that forces that state would look
  // the same as one that leaves the dot untouched.
  for (bool before : {true, false}) {
    for (int day = 7; day <= 9; ++day) {
      badges->badgeNoti[BadgeNoti::kGift]->SetActive(before);
      StartCycleDaysAgo(day);
      badges->BadgeGift();
      EXPECT_EQ(On(BadgeNoti::kGift), before) << day;
      EXPECT_EQ(badges->day, day);
    }
  }
  // With all seven days claimed, the cleared Day7 flag and the lit dot below can only come from
  // the restart.
  for (int d = 1; d <= 7; ++d) world.api->SetDailyReward("Day" + std::to_string(d), true);
  StartCycleDaysAgo(10);
  badges->BadgeGift();
  EXPECT_EQ(badges->day, 0) << "a new cycle";
  EXPECT_EQ(world.prefs.GetString("FirstTimePlay"), CycleDate::ToText(CycleDate::LocalNow()));
  EXPECT_FALSE(world.api->GetDailyReward("Day7"));
  EXPECT_TRUE(On(BadgeNoti::kGift)) << "Day1 of the new cycle waits";

  // The gift check reads the start as the calendar does: over a cycle ahead restarts, less stands.
  world.api->SetDailyReward("Day1", true);
  // Five days ahead is within a cycle, so the negative day is kept and Day1 stays claimed. Eleven
  // days ahead is beyond it and starts a new cycle.
  StartCycleDaysAgo(-5);
  badges->BadgeGift();
  EXPECT_EQ(badges->day, -5);
  EXPECT_TRUE(world.api->GetDailyReward("Day1")) << "no restart";
  StartCycleDaysAgo(-11);
  badges->BadgeGift();
  EXPECT_EQ(badges->day, 0) << "a new cycle";
  EXPECT_EQ(world.prefs.GetString("FirstTimePlay"), CycleDate::ToText(CycleDate::LocalNow()));
  EXPECT_FALSE(world.api->GetDailyReward("Day1"));
}

TEST_F(BadgeNotiTest, TheSceneStartRefreshesEveryDotThenTheGiftDotEverySixtySeconds) {
  // Balance and flag are set before the first frame, so the start refresh has something to show:
  // 100 coins reach the ball and the spin.
  world.api->AddGold(100);
  world.api->SetBadge(true, 3);
  badges->Take();  // the saved balance may have refreshed the store dots already (once wired)
  world.eng.Step(kFrame);
  // The comparison fixes the order of the start refreshes as well as their number.
  EXPECT_EQ(badges->Take(), (std::vector<std::string>{"store 100", "task", "gift", "archive"}));
  EXPECT_TRUE(On(BadgeNoti::kStore));
  EXPECT_TRUE(On(BadgeNoti::kArchive));
  EXPECT_TRUE(On(BadgeNoti::kGift));
  world.eng.Step(kFrame);
  EXPECT_EQ(badges->Take(), (std::vector<std::string>{"gift"})) << "the first timed refresh: the second frame";

  // Ten days pass while the scene runs: the next timed refresh, 60 s on, restarts the cycle.
  world.api->SetDailyReward("Day1", true);
  StartCycleDaysAgo(10);
  // Two frames have run already, so 5990 more make 5992, or 59.92 s. The timed refresh came on
  // frame 2, at 0.02 s, so the next is due near 60.02 s, between this check and the one at 60.12
  // s.
  for (int i = 0; i < 5990; ++i) world.eng.Step(kFrame);  // to 59.92 s of game time
  EXPECT_TRUE(badges->Take().empty());
  for (int i = 0; i < 20; ++i) world.eng.Step(kFrame);  // to 60.12 s
  EXPECT_EQ(badges->Take(), (std::vector<std::string>{"gift"}));
  EXPECT_FALSE(world.api->GetDailyReward("Day1")) << "the cycle restarted";
  EXPECT_EQ(badges->day, 0);
}

TEST_F(BadgeNotiTest, ALaterHolderRemovesItselfOnly) {
  GameObject* second = world.eng.CreateObject("Second");
  auto* late = second->AddComponent<BadgeNoti>();
  world.eng.Step(kFrame);
  EXPECT_EQ(BadgeNoti::Instance(), badges);
  // Only the extra component goes. Its object stays and is not marked for destruction, so other
  // components on it would survive.
  EXPECT_EQ(second->GetComponent<BadgeNoti>(), nullptr);
  EXPECT_FALSE(second->destroyPending());
  (void)late;
}

}  // namespace
