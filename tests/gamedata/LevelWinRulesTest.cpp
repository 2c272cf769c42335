/*
 * Plays level wins through LevelWinRules on a player document in a temporary folder and checks the
 * progress, the order of updates, the events and the stored text. A rules object changes the
 * document in memory step by step, and the commit comes when that object goes out of scope, so the
 * tests use scopes to choose when to look at the disk. Most tests share a fixture that makes a
 * first-run document; the last two suites run without it, one of them to see the steps with no
 * player data at all.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gamedata/player/DataAPIController.h"
#include "gamedata/rules/LevelWinRules.h"
#include "support/DataEvents.h"
#include "support/PlayerWorld.h"
#include "support/TaskLists.h"
#include "support/UpdateOrder.h"

using player_test::CommitCount;
using player_test::DataEvents;
using player_test::PlayerWorld;
using player_test::TempDir;
using player_test::UpdateOrder;

namespace {

class LevelWinRulesTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, although they are declared below, so InitData
  // finds a complete world.
  LevelWinRulesTest() { api.InitData(); }

  // The stored progress of the task with the id (the first-run list: 3 levels won, 5 coins earned,
  // 6 items obtained, 1 target balls, 4 pieces found).
  int Progress(int id) { return player_test::ProgressOfId(api.getCurrentTaskDaily(), id); }
  // Counts the true flags of both puzzles, so a test need not know which piece a grant picks.
  int PiecesFound() {
    int n = 0;
    for (const char* name : {"Beach", "Castle"})
      for (bool piece : api.GetArchieve(name)->pieces) n += piece;
    return n;
  }

  // A win as the level controller makes it: placed pieces, the badge, picked-up pieces, then (after
  // the screen) the tasks, the coins and the next level.
  void Win(int placedPieces, int pickedPieces, int targets, int pickedCoins, int bonus, int index) {
    // The win ends with this function, and that is what commits the steps below together.
    LevelWinRules win;
    win.GrantPieces(placedPieces);
    win.MarkPuzzleBadge(placedPieces, pickedPieces);
    win.GrantPieces(pickedPieces);
    // Worked out once because the tasks and the gold must gain the same sum: 5 picked up and a
    // bonus of 20 give 25 to both.
    const int earned = LevelWinRules::Earned(pickedCoins, bonus);
    win.AdvanceTasks(targets, pickedPieces, earned);
    win.PayCoins(earned);
    win.StoreNextLevel(index);
  }

  // The order of these three matters: the world opens its store inside dir, and api refers into
  // the world. Destruction runs backwards, so the store is gone before its folder.
  TempDir dir;
  PlayerWorld world{dir.path()};
  DataAPIController& api = *world.api;
};

TEST_F(LevelWinRulesTest, AWinPaysPiecesBadgeTasksCoinsAndLevelInOrderInOneCommit) {
  // One placed piece that was picked up, 3 targets, 5 coins picked up and a bonus of 20.
  UpdateOrder order;
  // Both recorders start after the fixture's InitData, so they hold the updates of this win alone.
  DataEvents events;
  const uint32_t before = CommitCount(dir.path());
  Win(1, 1, 3, 5, 20, 0);
  EXPECT_EQ(CommitCount(dir.path()), before + 1) << "the whole win is one commit";
  EXPECT_EQ(order.names, (std::vector<std::string>{"pieces", "badge", "pieces", "tasks", "tasks", "tasks", "tasks",
                                                   "tasks", "gold", "level"}))
      << "the list is saved once per task";
  EXPECT_EQ(PiecesFound(), 2) << "a placed piece picked up grants two";
  EXPECT_TRUE(api.GetBadge(3));
  EXPECT_EQ(Progress(3), 1);
  EXPECT_EQ(Progress(5), 25) << "coins picked up plus the bonus";
  EXPECT_EQ(Progress(6), 0) << "items obtained gain nothing";
  EXPECT_EQ(Progress(1), 3);
  EXPECT_EQ(Progress(4), 1);
  EXPECT_EQ(events.stores, (std::vector<int>{25}));
  EXPECT_EQ(events.tasksLit, 2) << "levels won and pieces found reached their goals";
  EXPECT_EQ(api.GetGold(), 25);
  EXPECT_EQ(api.GetCurrentLevel(), 1);
  // The comma in the pattern ends the number, so a stored 250 would not pass for 25.
  EXPECT_NE(world.Stored().find(R"("gold":25,)"), std::string::npos);
}

TEST_F(LevelWinRulesTest, NothingIsOnDiskUntilTheWinIsDone) {
  const std::string before = world.Stored();
  const uint32_t commits = CommitCount(dir.path());
  {
    // The inner scope ends the win before the last two checks, which expect exactly one more
    // commit.
    LevelWinRules win;
    win.GrantPieces(1);
    win.AdvanceTasks(1, 0, 10);
    win.PayCoins(10);
    EXPECT_EQ(world.Stored(), before);
    EXPECT_EQ(CommitCount(dir.path()), commits);
    EXPECT_EQ(api.GetGold(), 10) << "the document in memory has it";
  }
  EXPECT_EQ(CommitCount(dir.path()), commits + 1);
  EXPECT_NE(world.Stored().find(R"("gold":10,)"), std::string::npos);
}

TEST_F(LevelWinRulesTest, ThePuzzleBadgeIsSetWhenALevelPlacedOrGaveAPiece) {
  struct Case {
    int placed, picked;
    bool set;
  };
  for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}, Case{2, 2, true}}) {
    // The cases share one document, so the badge is cleared first, and before the recorder exists,
    // so that this store is not counted.
    api.SetBadge(false, 3);
    UpdateOrder order;
    LevelWinRules win;
    EXPECT_EQ(win.MarkPuzzleBadge(c.placed, c.picked), c.set) << c.placed << " placed, " << c.picked << " picked";
    EXPECT_EQ(api.GetBadge(3), c.set);
    EXPECT_EQ(order.names.size(), c.set ? 1u : 0u) << "nothing is stored for a level without pieces";
  }
}

TEST_F(LevelWinRulesTest, AWinWithoutPiecesGrantsNoneAndPiecesFoundGainNothing) {
  Win(0, 0, 2, 0, 0, 0);
  EXPECT_EQ(PiecesFound(), 0);
  EXPECT_FALSE(api.GetBadge(3));
  EXPECT_EQ(Progress(4), 0);
  EXPECT_EQ(Progress(3), 1);
  EXPECT_EQ(Progress(1), 2);
}

TEST_F(LevelWinRulesTest, AReachedUnclaimedTaskStaysAtItsGoalAndLightsTheDotAgain) {
  Win(0, 0, 1, 0, 0, 0);
  // Starts after the first win, which already brought levels won to its goal, so the one light
  // counted here comes from the second win.
  DataEvents events;
  Win(0, 0, 1, 0, 0, 1);
  EXPECT_EQ(Progress(3), 1) << "levels won stays at its goal of 1";
  EXPECT_EQ(events.tasksLit, 1);
  api.ClaimTaskDaily(3);
  DataEvents claimed;
  Win(0, 0, 1, 0, 0, 2);
  EXPECT_EQ(Progress(3), 1);
  EXPECT_EQ(claimed.tasksLit, 0) << "a claimed task lights nothing";
}

TEST_F(LevelWinRulesTest, TheNextLevelIsStoredAfterTheWonOneAndNeverBelowTheStoredPlace) {
  struct Case {
    int stored, won, next;
  };
  // The last level of a list won: the controller hands one less than it, so it is replayed; a list of
  // one level stores index 0 again. A shorter list than the player's place leaves the place.
  for (const Case c : {Case{0, 0, 1}, Case{4, 4, 5}, Case{6, 5, 6}, Case{0, -1, 0}, Case{9, 2, 9}}) {
    // Sets the stored place to c.stored, as NextLevel stores one more than it is given. It can
    // also lower the place (6 back to 0 between the third and fourth case), so the rule against
    // going back belongs to StoreNextLevel: winning 2 asks for 3, and a stored 9 stays.
    api.NextLevel(c.stored - 1);
    ASSERT_EQ(api.GetCurrentLevel(), c.stored);
    LevelWinRules win;
    win.StoreNextLevel(c.won);
    EXPECT_EQ(api.GetCurrentLevel(), c.next) << "stored " << c.stored << ", won " << c.won;
  }
}

TEST(LevelWinEarnedTest, CoinsPickedUpPlusTheBonusHeldIn32Bits) {
  EXPECT_EQ(LevelWinRules::Earned(5, 20), 25);
  EXPECT_EQ(LevelWinRules::Earned(0, 0), 0);
  // A plain int sum would overflow here; the result stops at the end of the range instead.
  EXPECT_EQ(LevelWinRules::Earned(INT_MAX, 20), INT_MAX);
  EXPECT_EQ(LevelWinRules::Earned(INT_MIN, -1), INT_MIN);
}

TEST(LevelWinNoDataTest, WithNoPlayerDataEveryStepDoesNothing) {
  // Relies on the worlds of earlier tests having taken their controller away with them.
  ASSERT_EQ(DataAPIController::Instance(), nullptr);
  LevelWinRules win;
  win.GrantPieces(2);
  EXPECT_TRUE(win.MarkPuzzleBadge(1, 0)) << "earned, with nothing to store it in";
  win.AdvanceTasks(1, 1, 1);
  win.PayCoins(5);
  win.StoreNextLevel(0);
}

}  // namespace
