/*
 * Drives the prize machine through whole plays in the world PrizeWorld builds, checking the
 * balance, analytics, physics bodies and reward window at set frames. A test sets the gold,
 * presses with Engage and moves time on with Steps, one step being 0.01 s: the shake takes the
 * first 100 steps, the drop the next 100, and then the window opens. The machine stays busy until
 * that window closes, so a second play needs the window hidden or the play cut off by deactivating
 * an object. The balances expected here rest on the draws scripted in SetUp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "metagame/screens/UiPlacement.h"
#include "metagame/support/PrizeWorld.h"

using player_test::CommitCount;
using player_test::TempDir;
using prize_test::PrizeWorld;

namespace {

class SlotMachineTest : public ::testing::Test {
 protected:
  // Declared before `w`, which is built from its path, while `machine` refers to an object owned
  // by `w`. Members are built in declaration order, so this order must stay.
  TempDir dir;
  PrizeWorld w{dir.path()};
  SlotMachine& machine = *w.machine;
  int dropped = 0;

  void SetUp() override {
    machine.onRewardDroppedOff.AddListener([this] { ++dropped; });
    w.draws.values = {0.1f, 0.1f, 0.1f};  // coin prizes
  }
  void SetGold(int gold) { w.store.SetGold(gold); }
  size_t Spins() { return w.store.world.analytics.Events("store_spin").size(); }
  engine::GameObject* Shown() {
    for (engine::GameObject* c : w.carriers)
      if (c->activeSelf()) return c;
    return nullptr;
  }
};

TEST_F(SlotMachineTest, APlayShakesDropsAndOpensTheWindowOnTheTimelineThenTakesTheNextPress) {
  ASSERT_EQ(machine.balls().size(), 2u) << "the ball and the wall, found at the start";
  EXPECT_EQ(Shown(), nullptr);
  SetGold(100);  // the price at level index 0, exactly
  machine.Engage();
  // At level index 0 the coin prize adds nothing to the balance: 100 - 100 = 0 here, and two plays
  // from 300 leave 100 in the deactivation test.
  EXPECT_EQ(w.api().GetGold(), 0);
  EXPECT_TRUE(w.lock->activeSelf());
  EXPECT_EQ(Spins(), 1u);
  EXPECT_TRUE(machine.busy());
  EXPECT_EQ(w.ball->gravityScale(), 0);
  EXPECT_EQ(w.wall->gravityScale(), 0) << "static bodies lose their gravity too";
  // The slowest kick is 2 (minShuffleSpeed) and the power curve is a constant 1, so 1.9 leaves a
  // small margin.
  EXPECT_GT(w.ball->velocity().Length(), 1.9f) << "kicked at once";
  EXPECT_EQ(w.wall->velocity().Length(), 0) << "never kicked";

  machine.Engage();  // a press during the play
  EXPECT_EQ(Spins(), 1u);
  EXPECT_EQ(w.store.toastText->text(), "");

  w.Steps(99);  // 0.99 s: still shaking
  EXPECT_EQ(Shown(), nullptr);
  w.Steps(1);  // 1.0 s: the drop starts from the start point
  engine::GameObject* carrier = Shown();
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(w.ball->gravityScale(), 1);
  // Each body gets back its own earlier gravity; the wall's 0.5 would expose a fixed 1 given to
  // both.
  EXPECT_EQ(w.wall->gravityScale(), 0.5f);
  w.Steps(50);
  // The carrier falls 600 units in 100 steps, so after 50 it is 300 above the end. The tolerance
  // of 12 is two frames of 6 units.
  EXPECT_NEAR(UiPlacement::Position(carrier).y, UiPlacement::Position(w.end).y + 300, 12.0f) << "halfway";
  EXPECT_NEAR(w.shadow->color().a, 0.5f, 0.02f);
  EXPECT_EQ(w.shadow->color().r, 0.2f) << "only the alpha changes";
  EXPECT_FALSE(w.window->showing());
  // Two steps more than the 50 left in the drop, so the exact opening frame is not pinned.
  w.Steps(52);  // about 2.0 s: the reward window opens
  EXPECT_EQ(dropped, 1);
  EXPECT_TRUE(w.window->showing());
  EXPECT_EQ(w.shadow->color().a, 0);
  w.Steps(200);
  EXPECT_TRUE(machine.busy()) << "waits for the window to close";

  w.window->Hide();
  EXPECT_FALSE(w.lock->activeSelf());
  w.Steps(1);
  EXPECT_EQ(carrier->transform().localScale().x, 0) << "one frame at zero scale";
  EXPECT_TRUE(carrier->activeSelf());
  w.Steps(1);
  EXPECT_FALSE(carrier->activeSelf());
  EXPECT_EQ(carrier->transform().localScale().x, 1);
  EXPECT_EQ(carrier->GetComponent<engine::RectTransform>()->anchoredPosition().y, 300);
  EXPECT_FALSE(machine.busy());

  SetGold(100);
  machine.Engage();
  EXPECT_EQ(Spins(), 2u);
}

TEST_F(SlotMachineTest, TooFewCoinsToastsAndChargesNothing) {
  SetGold(99);
  machine.Engage();
  EXPECT_EQ(w.store.toastText->text(), "Not enough coin!");
  EXPECT_EQ(w.api().GetGold(), 99);
  EXPECT_EQ(Spins(), 0u);
  EXPECT_FALSE(w.lock->activeSelf());
  EXPECT_FALSE(machine.busy());
}

TEST_F(SlotMachineTest, TheSpinIsReportedAfterTheCoinCheckAndBeforeTheCharge) {
  std::vector<size_t> spinsAtCharge;
  // The event is static and the lambda refers to this test's locals, so the listener must be
  // removed before the test returns. The check below is an EXPECT, which does not return early and
  // skip the removal.
  DataAPIController::onGoldSaved.AddListener([&](int) { spinsAtCharge.push_back(Spins()); });
  SetGold(100);
  // Drops whatever the gold setup recorded, leaving the saves made by Engage.
  spinsAtCharge.clear();
  machine.Engage();
  // The charge, then the coin prize granted with it: both after the report.
  EXPECT_EQ(spinsAtCharge, (std::vector<size_t>{1, 1}));
  DataAPIController::onGoldSaved.RemoveAllListeners();
}

TEST_F(SlotMachineTest, APlayCutOffByDeactivationLeavesTheMachineReadyAndUnlocked) {
  SetGold(300);
  machine.Engage();
  w.Steps(120);  // dropping
  w.machineObject->SetActive(false);
  EXPECT_FALSE(machine.busy());
  EXPECT_FALSE(w.lock->activeSelf());
  EXPECT_EQ(w.ball->gravityScale(), 1);
  EXPECT_EQ(w.wall->gravityScale(), 0.5f);
  EXPECT_EQ(Shown(), nullptr);
  w.machineObject->SetActive(true);
  machine.Engage();
  EXPECT_TRUE(machine.busy());
  EXPECT_EQ(w.api().GetGold(), 100);
}

TEST_F(SlotMachineTest, AStoreClosedDuringTheRewardShowPutsTheCarrierHomeAndTheNextPlayRuns) {
  SetGold(300);
  machine.Engage();
  // 100 steps of shake, 100 of drop and 5 to spare.
  w.Steps(205);
  ASSERT_TRUE(w.window->showing());
  engine::GameObject* carrier = w.window->rewardObject();
  ASSERT_NE(carrier, nullptr);
  w.store.root->SetActive(false);
  EXPECT_FALSE(w.window->showing());
  EXPECT_EQ(carrier->parent(), w.machineObject) << "back in the machine";
  EXPECT_FALSE(carrier->activeSelf());
  EXPECT_FALSE(machine.busy());
  w.store.root->SetActive(true);
  machine.Engage();
  w.Steps(205);
  EXPECT_TRUE(w.window->showing()) << "the next play reaches the window";
}

// A kill during the shake or the drop must not leave a paid play without its prize: the press stores
// the payment and the prize in one commit, and the window later shows that prize without a second roll.
TEST_F(SlotMachineTest, ThePressStoresThePaymentAndItsPrizeInOneCommit) {
  w.store.world.model->UpdateData(DataPath::CURRENTLEVEL, 1);  // price 150, a coin prize of 40
  SetGold(300);
  // Read after the level and gold are set, so the setup's own commits are not counted.
  const uint32_t commits = CommitCount(dir.path());
  machine.Engage();
  EXPECT_EQ(CommitCount(dir.path()), commits + 1);
  const std::string stored = w.store.world.Stored();
  // 300 - 150 for the play + 40 for the prize = 190, already stored before the first step.
  EXPECT_NE(stored.find("\"gold\":190"), std::string::npos) << stored;
  w.Steps(205);
  ASSERT_TRUE(w.window->showing());
  EXPECT_EQ(w.api().GetGold(), 190) << "the window pays nothing more";
  EXPECT_EQ(CommitCount(dir.path()), commits + 1);
}

TEST_F(SlotMachineTest, AMachineWithoutOptionsRefusesBeforeCharging) {
  machine.options.clear();
  SetGold(300);
  machine.Engage();
  EXPECT_EQ(w.api().GetGold(), 300);
  EXPECT_EQ(Spins(), 0u);
  EXPECT_FALSE(w.lock->activeSelf());
}

TEST_F(SlotMachineTest, WithoutKicksTheDropStartsAtOnce) {
  machine.shufflesCount = 0;
  SetGold(100);
  machine.Engage();
  // No step has run yet, so Engage itself must have started the drop.
  EXPECT_NE(Shown(), nullptr);
  EXPECT_EQ(w.ball->gravityScale(), 1);
  EXPECT_EQ(w.ball->velocity().x, 0) << "no kick: only gravity moved it";
}

}  // namespace
