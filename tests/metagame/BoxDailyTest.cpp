/*
 * Exercises the three daily chests of the task screen: what a tap grants, when it is saved and
 * what the dialog shows. A tap first loads the scripted random source with a prize column and a
 * coin draw, then invokes the chest's button, so each prize is chosen by the test. Results are
 * read back from the player data, the stored text, the analytics events and the shared reward icon
 * and count. The prize is stored at the tap, while the reveal needs stepped frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "gamedata/support/TaskLists.h"
#include "metagame/support/DailyWorld.h"

using daily_test::DailyWorld;
using daily_test::Shown;

namespace {

// The screen's three chests over the tables of DailyWorld, whose chest items are, in id order:
// 5 Ball 5 (Box 3), 12 Obstacle 5 (Box 2), 13 Obstacle 6 (Box 3), 20 Hole 4 (Box 3).
class BoxDailyTest : public ::testing::Test {
 protected:
  BoxDailyTest() {
    screen->gameObject()->SetActive(true);
    // One item task (kind 5) and one puzzle task (kind 3), each with goal 2 and progress 0, so a
    // prize's effect on either can be read through TaskProgress().
    w.api().UpdateCurrentTaskDaily({{6, "Get 1 item", 2, 0, 5, false}, {4, "Find 1 puzzle piece", 2, 0, 3, false}});
  }
  // Chests are numbered from 1 and the vector from 0.
  BoxDaily* Chest(int n) { return screen->boxDaily[n - 1].get(); }
  // Taps chest n with the prize column `draw` and the coin draw r.
  void Tap(int n, int draw, float r = 0) {
    // Both queues are replaced at each tap, so values left over from an earlier tap cannot shift
    // the next prize.
    w.world.random.ints = {draw};
    w.world.random.values = {r};
    Chest(n)->gameObject()->GetComponent<AnimatedButton>()->onClick().Invoke();
  }
  // The chests share one reward icon and one count text, so reading them through chest 1 also
  // serves taps on chests 2 and 3.
  std::string Icon() { return Chest(1)->rewardIcon->sprite(); }
  std::string Count() { return Chest(1)->rewardName->text(); }
  std::vector<int> Owned() { return w.api().GetInventory(); }
  // RandomPuzzle() itself grants a piece, so the empty loop ends when none is left and it returns
  // false.
  void CompleteEveryPuzzle() {
    while (w.api().RandomPuzzle()) {
    }
  }
  int TaskProgress(int kind) { return player_test::ProgressOfKind(w.api().getCurrentTaskDaily(), kind); }

  // Must stay above screen, whose initializer calls BuildTasks() on it.
  DailyWorld w;
  TaskScreen* screen = w.BuildTasks();
};

TEST_F(BoxDailyTest, ATapReportsTheChestShowsItClaimedAndStoresThePrizeAtOnce) {
  w.api().SetProgressDaily(100);
  screen->SetupBox();
  Tap(2, 2);
  auto events = w.world.analytics.Events("task_box_reward");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["params"]["stage"], 2) << "the chest number";
  EXPECT_TRUE(w.api().GetBoxDaily(2));
  EXPECT_TRUE(Chest(2)->claimImg->gameObject()->activeSelf());
  EXPECT_FALSE(Chest(2)->boxImg->gameObject()->activeSelf());
  EXPECT_FALSE(Chest(2)->gameObject()->GetComponent<AnimatedButton>()->interactable);
  EXPECT_EQ(Owned(), (std::vector<int>{1, 10, 17, 24, 12})) << "chest 2 grants a Box 2 obstacle";
  // The stored text is read before any frame has passed, so the prize is saved by the tap and not
  // by the reveal.
  EXPECT_NE(w.world.Stored().find("\"itemInBag\":[1,10,17,24,12]"), std::string::npos);
  EXPECT_NE(w.world.Stored().find("\"2\":true"), std::string::npos);
  EXPECT_EQ(TaskProgress(5), 1);
  EXPECT_EQ(Icon(), "Obstacle 5");
  EXPECT_EQ(Count(), "");

  EXPECT_TRUE(screen->chest->activeSelf());
  EXPECT_EQ(Chest(2)->chestSkeleton->animationOn(0), "open");
  EXPECT_FALSE(Shown(screen->claimBtn));
  // A frame is 0.01 s: 150 frames reach 1.50 s with the button still hidden, and one more brings
  // the reveal.
  w.Frames(150);
  EXPECT_FALSE(Shown(screen->claimBtn));
  EXPECT_FALSE(Chest(2)->rewardName->gameObject()->activeSelf()) << "the count waits for the reveal";
  w.Frames(1);
  EXPECT_TRUE(Shown(screen->claimBtn)) << "1.51 s later";
  EXPECT_TRUE(Chest(2)->rewardName->gameObject()->activeSelf());
  EXPECT_EQ(Chest(2)->chestSkeleton->animationOn(0), "opened");
  EXPECT_TRUE(Chest(2)->chestSkeleton->loopingOn(0));
  w.Frames(20);
  EXPECT_EQ(Chest(2)->rewardIcon->gameObject()->transform().localScale().x, 1);
}

TEST_F(BoxDailyTest, ClosingTheScreenDuringTheWaitKeepsThePrizeEvenWithNoTaskList) {
  w.api().UpdateCurrentTaskDaily({});
  Tap(3, 3);
  screen->CloseOutSide();
  // Two seconds pass, well beyond the 1.51 s reveal, with the screen closed. The stored prize
  // therefore does not depend on the wait finishing.
  w.Frames(200);
  EXPECT_NE(w.world.Stored().find("\"itemInBag\":[1,10,17,24,5]"), std::string::npos) << "a Box 3 ball";
  EXPECT_NE(w.world.Stored().find("\"3\":true"), std::string::npos);
  screen->gameObject()->SetActive(true);
  EXPECT_FALSE(screen->chest->activeSelf()) << "reopened, no dialog is left without its button";
}

TEST_F(BoxDailyTest, CoinPrizesFollowTheLevelAndEachChestsFactor) {
  struct Case {
    int level, chest, draw;
    float r;
    int coins;
  };
  const Case cases[] = {
      {0, 1, 0, 1, 1},    // level index 0 pays 1 coin
      {0, 3, 0, 0.5f, 1},
      {1, 1, 0, 0, 31},   {1, 2, 0, 1, 64},  {1, 3, 0, 0, 37}, {9, 1, 0, 1, 200},
  };
  int total = 0;
  for (const Case& c : cases) {
    // NextLevel takes the index just finished, so c.level - 1 makes c.level current; level index 0
    // is reached by passing -1.
    w.api().NextLevel(c.level - 1);
    Tap(c.chest, c.draw, c.r);
    // Gold is not reset between rows, so the sum is compared: after three rows it is 1 + 1 + 31 =
    // 33.
    total += c.coins;
    EXPECT_EQ(w.api().GetGold(), total) << "level " << c.level << " chest " << c.chest;
    EXPECT_EQ(Icon(), "Coin");
    EXPECT_EQ(Count(), "x" + std::to_string(c.coins));
  }
}

TEST_F(BoxDailyTest, WithNothingLeftOfTheDrawnKindAChestPaysCoinsAtItsFallbackFactor) {
  w.api().NextLevel(0);  // level index 1
  CompleteEveryPuzzle();
  // Adds all four chest items to the free ones. With the puzzles complete as well, every draw
  // other than 0 finds nothing to give.
  w.api().UpdateInventory({1, 10, 17, 24, 5, 12, 13, 20});
  struct Case {
    int chest, draw, coins;
  };
  // r = 0: factor 1.0 pays 31, 1.1 pays 34.
  const Case cases[] = {{1, 1, 31}, {2, 1, 34}, {2, 2, 34}, {3, 1, 34}, {3, 2, 34}, {3, 3, 34}, {3, 4, 34}};
  int total = w.api().GetGold();
  for (const Case& c : cases) {
    Tap(c.chest, c.draw);
    total += c.coins;
    EXPECT_EQ(w.api().GetGold(), total) << "chest " << c.chest << " draw " << c.draw;
    EXPECT_EQ(Icon(), "Coin");
    EXPECT_EQ(Count(), "x" + std::to_string(c.coins));
  }
  // Four free and four chest items: no fallback added a duplicate.
  EXPECT_EQ(Owned().size(), 8u);
}

TEST_F(BoxDailyTest, ItemChestsGrantTheirKindInIdOrder) {
  struct Case {
    int chest, draw, item;
    const char* sprite;
  };
  // Column 2 gives an obstacle, 3 a ball and 4 a hole. The first row grants 13 although 12 is
  // lower and unowned, because chest 3 draws from Box 3 items; chest 2 then gets 12.
  const Case cases[] = {{3, 2, 13, "Obstacle 6"}, {3, 3, 5, "Ball 5"}, {3, 4, 20, "Hole 4"}, {2, 2, 12, "Obstacle 5"}};
  std::vector<int> owned = Owned();
  for (const Case& c : cases) {
    Tap(c.chest, c.draw);
    owned.push_back(c.item);
    EXPECT_EQ(Owned(), owned) << c.sprite;
    EXPECT_EQ(Icon(), c.sprite);
    EXPECT_EQ(Count(), "");
  }
  EXPECT_EQ(TaskProgress(5), 2) << "items obtained advance by one each, capped at the goal";
  EXPECT_EQ(w.api().GetGold(), 0);
}

TEST_F(BoxDailyTest, APuzzlePieceLightsTheCollectionBadgeAndAdvancesThePieceTasks) {
  Tap(1, 1);
  EXPECT_EQ(Icon(), "Puzzle");
  EXPECT_EQ(Count(), "");
  // Flag 3 is the one the collection dot follows in BadgeNotiTest.
  EXPECT_TRUE(w.api().GetBadge(3));
  EXPECT_EQ(TaskProgress(3), 1);
  EXPECT_EQ(w.api().GetGold(), 0);
}

TEST_F(BoxDailyTest, AChestOfAnotherNumberPlaysButGrantsNothing) {
  Chest(1)->index = 4;
  // The complete stored text is compared, so a changed claim flag, balance or item would show.
  const std::string before = w.world.Stored();
  Chest(1)->ClaimReward();
  EXPECT_EQ(w.world.Stored(), before);
  Chest(1)->Deactive();
  EXPECT_FALSE(Chest(1)->gameObject()->GetComponent<AnimatedButton>()->interactable);
}

}  // namespace
