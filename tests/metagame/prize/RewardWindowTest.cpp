/*
 * Checks the reward window from the draw of a prize to the closing of the show. A test queues a
 * draw value, calls ShowReward with a carrier and a closing action, steps frames through the
 * flight, the reward animation and the shine, and calls Hide. The prize is saved at the start of
 * the show, so balances are read straight after it, while the closing action runs only from Hide.
 * One window serves one show at a time, so a second prize needs a Hide in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "gamedata/player/TaskCurrentDaily.h"
#include "gamedata/support/TaskLists.h"
#include "metagame/screens/UiPlacement.h"
#include "metagame/support/PrizeWorld.h"

using player_test::CommitCount;
using player_test::TempDir;
using prize_test::PrizeWorld;

namespace {

// Draw values inside each prize's band of the table.
constexpr float kCoin = 0.1f, kPuzzle = 0.75f, kBall = 0.85f;

// The store world is declared first, as the window and the carrier are taken from it. The counter
// tells how often a closing action has run.
class RewardWindowTest : public ::testing::Test {
 protected:
  TempDir dir;
  PrizeWorld w{dir.path()};
  RewardWindow& window = *w.window;
  engine::GameObject* carrier = w.carriers[0];
  int completions = 0;

  void SetUp() override { carrier->SetActive(true); }
  // The draw has to be queued before the call, because the prize is rolled inside it.
  void Show(float draw) {
    w.draws.values.push_back(draw);
    window.ShowReward(carrier, [this] { ++completions; });
  }
  ItemSpin& Spin() { return *carrier->GetComponent<ItemSpin>(); }
  void SetTasks(std::vector<TaskCurrentDaily> tasks) { w.api().UpdateCurrentTaskDaily(std::move(tasks)); }
  int Progress(int id) { return player_test::ProgressOfId(w.api().getCurrentTaskDaily(), id); }
  bool Owns(int id) {
    const std::vector<int>& owned = w.api().GetInventory();
    return std::find(owned.begin(), owned.end(), id) != owned.end();
  }
};

// The amount depends on the stored level: 0 coins at level 0 and 133 at level 9. Even a prize of 0
// is shown, as "x0".
TEST_F(RewardWindowTest, CoinPrizesPayTheLevelsAmountAndShowItOnTheCarrier) {
  const struct {
    int level;
    int coins;
  } cases[] = {{0, 0}, {9, 133}};
  for (const auto& c : cases) {
    w.store.world.model->UpdateData(DataPath::CURRENTLEVEL, c.level);
    const int before = w.api().GetGold();
    Show(kCoin);
    EXPECT_EQ(w.api().GetGold(), before + c.coins);
    EXPECT_EQ(Spin().icon->sprite(), "Coin");
    EXPECT_EQ(Spin().name->text(), "x" + std::to_string(c.coins));
    // 150 steps let the whole show run out, and Hide then frees the window for the next case.
    w.Steps(150);
    window.Hide();
  }
}

TEST_F(RewardWindowTest, AnItemPrizeGrantsTheLowestUnownedSpinRowInOneCommitThenFallsBackToCoins) {
  // Level 1 makes a coin prize worth 40, so the later fallback to coins can be told apart from an
  // item prize, which pays none.
  w.store.world.model->UpdateData(DataPath::CURRENTLEVEL, 1);
  const int gold = w.api().GetGold();
  // No task list is stored: the owned item is still saved, with the prize's one commit.
  SetTasks({});
  const uint32_t commits = CommitCount(dir.path());
  Show(kBall);
  EXPECT_EQ(CommitCount(dir.path()), commits + 1);
  EXPECT_EQ(Spin().icon->sprite(), "Ball 4");
  EXPECT_EQ(Spin().name->text(), "");
  EXPECT_TRUE(Owns(5));
  const std::string stored = w.store.world.Stored();
  const size_t bag = stored.find("\"itemInBag\":[");
  ASSERT_NE(bag, std::string::npos);
  // The search is limited to the text between the bag's brackets, so the same characters elsewhere
  // in the document cannot match. The comma belongs to the pattern because a new id follows the
  // starting ones.
  EXPECT_NE(stored.substr(bag, stored.find(']', bag) - bag).find(",5"), std::string::npos);
  EXPECT_EQ(w.api().GetGold(), gold);
  w.Steps(150);
  window.Hide();

  // Every Spin ball owned (the Box row is never a candidate): coins, and the item task stays put.
  SetTasks({TaskCurrentDaily{6, "Get 1 item", 1, 0, 5, false}});
  Show(kBall);
  EXPECT_EQ(Spin().icon->sprite(), "Coin");
  EXPECT_EQ(Spin().name->text(), "x40");
  // The same draw as before now pays 40 coins: Ball 4, id 5, was the last candidate, and id 6 is
  // not handed out in its place.
  EXPECT_EQ(w.api().GetGold(), gold + 40);
  EXPECT_FALSE(Owns(6));
  EXPECT_EQ(Progress(6), 0);
}

// With no piece left to give, the prize still counts as a puzzle prize: the icon, the badge and
// the task step must all appear.
TEST_F(RewardWindowTest, APuzzlePrizeWithEveryPuzzleCompleteStillLightsTheBadgeAndAdvancesTheTask) {
  for (const char* name : {"Beach", "Castle"}) {
    PuzzleArchive* archive = w.api().GetArchieve(name);
    ASSERT_NE(archive, nullptr);
    // The pieces and the completion flag are set together and written back by name, so the stored
    // puzzle is complete in both respects.
    std::fill(archive->pieces.begin(), archive->pieces.end(), true);
    archive->fullCollect = true;
    w.api().UpdateArchieve(name, *archive);
  }
  // Cleared first, so a lit badge afterwards can come only from the prize.
  w.api().SetBadge(false, 3);
  SetTasks({TaskCurrentDaily{4, "Find 1 puzzle piece", 1, 0, 3, false}});
  Show(kPuzzle);
  EXPECT_EQ(Spin().icon->sprite(), "Puzzle");
  EXPECT_EQ(Spin().name->text(), "");
  EXPECT_TRUE(w.api().GetBadge(3));
  EXPECT_EQ(Progress(4), 1);
}

TEST_F(RewardWindowTest, TheShowFliesTheCarrierToTheTargetThenFadesTheShineAndTheCloseRunsTheAction) {
  int shown = 0, arrived = 0;
  window.onShown.AddListener([&] { ++shown; });
  window.onRewardAnimation.AddListener([&] { ++arrived; });
  // Position and parent are noted before the show, since the show moves the carrier under the
  // window's object.
  const engine::Vec3 from = UiPlacement::Position(carrier);
  engine::GameObject* home = carrier->parent();
  Show(kCoin);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(window.group->alpha(), 1);
  EXPECT_EQ(carrier->parent(), w.windowObject);
  EXPECT_EQ(carrier->GetSiblingIndex(), w.target->GetSiblingIndex() + 1);
  EXPECT_FALSE(w.flares->activeSelf());
  // With the step taken by the show itself this makes 25 frames of 0.01 s, or 0.25 s, where the
  // carrier is midway between its start and the target.
  w.Steps(24);  // halfway through the 0.5 s flight (its first step ran with the show)
  const engine::Vec3 goal = UiPlacement::Position(w.target);
  EXPECT_NEAR(UiPlacement::Position(carrier).y, (from.y + goal.y) / 2, 1.0f);
  EXPECT_NEAR(carrier->transform().localScale().x, 1.5f, 1e-3f);
  EXPECT_EQ(arrived, 0);
  w.Steps(28);  // the flight's last frames (the ratio sums frame times in single precision)
  EXPECT_EQ(arrived, 1);
  EXPECT_NEAR(UiPlacement::Position(carrier).y, goal.y, 1e-3f);
  // 30 frames are 0.3 s, just past the 0.25 s animation, so the shine has begun but the show is
  // still running.
  w.Steps(30);  // the 0.25 s reward animation, then the shine starts
  EXPECT_TRUE(w.flares->activeSelf());
  EXPECT_TRUE(window.showing());
  w.Steps(60);
  EXPECT_EQ(window.shineGroup->alpha(), 1);
  EXPECT_FALSE(window.showing());

  // Switched on by hand so that the check at the end proves that Hide switches it off.
  w.lock->SetActive(true);
  window.Hide();
  EXPECT_EQ(completions, 1);
  // The close has to undo each change of the show: the parent, the position, the scale and both
  // fades. Otherwise the next show would start from the wrong place.
  EXPECT_EQ(carrier->parent(), home);
  EXPECT_NEAR(UiPlacement::Position(carrier).y, from.y, 1e-3f);
  EXPECT_EQ(carrier->transform().localScale().x, 1);
  EXPECT_EQ(window.group->alpha(), 0);
  EXPECT_EQ(window.shineGroup->alpha(), 0);
  EXPECT_FALSE(w.lock->activeSelf());
}

TEST_F(RewardWindowTest, ClosingDuringTheFlightPutsTheCarrierBackAtOnceWithoutTheRewardAnimation) {
  int arrived = 0;
  window.onRewardAnimation.AddListener([&] { ++arrived; });
  const engine::Vec3 from = UiPlacement::Position(carrier);
  Show(kCoin);
  // 10 frames are well inside the 50 of the flight, so the carrier is still on its way when the
  // window closes.
  w.Steps(10);
  window.Hide();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(window.showing());
  EXPECT_NEAR(UiPlacement::Position(carrier).y, from.y, 1e-3f);
  // Goes far beyond the time at which the flight would have landed. No arrival and no shine means
  // that the rest of the show was dropped together with the flight.
  w.Steps(100);
  EXPECT_EQ(arrived, 0);
  EXPECT_FALSE(w.flares->activeSelf());
  EXPECT_EQ(window.shineGroup->alpha(), 0);
}

TEST_F(RewardWindowTest, AShowWhileOneRunsIsIgnoredAndItsActionDropped) {
  Show(kCoin);
  // Raising the level makes a coin prize worth 133, and a draw is queued for it, so a second roll
  // could not go unnoticed in the balance.
  w.store.world.model->UpdateData(DataPath::CURRENTLEVEL, 9);
  const int gold = w.api().GetGold();
  int second = 0;
  w.draws.values.push_back(kCoin);
  window.ShowReward(carrier, [&] { ++second; });
  EXPECT_EQ(w.api().GetGold(), gold) << "nothing rolled";
  // Closes the first show, and only the action given with that one runs.
  window.Hide();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(second, 0);
}

}  // namespace
