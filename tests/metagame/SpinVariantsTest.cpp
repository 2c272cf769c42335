/*
 * Plays the store's prize wheel, its slot machine and a stand-alone wheel against a store world
 * with stored player data. A spin or run takes its price at the start, locks the button while it
 * turns and settles when it stops, so the cases check gold right after the press and the rest
 * after stepping past the end. The wheel is loaded with a single piece, which makes the outcome
 * certain whatever the random source gives. The slot machine cases share the fixture's world but
 * replace its setup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "engine/ui/WheelSpinner.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "metagame/spin/CoinManager.h"
#include "metagame/spin/Wheel.h"
#include "metagame/store/SlotMachineDA.h"
#include "metagame/support/StoreWorld.h"

using player_test::TempDir;
using store_test::StoreWorld;

namespace {

class SpinVariantsTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Built from dir and used to initialise screen, so these three members must keep their order.
  StoreWorld store{dir.path()};
  StoreScreen& screen = *store.store;
  // A fixed seed makes the spins repeat from run to run.
  engine::Random random{3};
  engine::WheelSpinner* wheel = nullptr;
  engine::GameObject* lock = nullptr;

  // Puts the wheel, its button and the lock on the first store panel, so that hiding this panel
  // also hides the wheel.
  void SetUp() override {
    engine::GameObject* panel = store.panels[0];
    panel->AddComponent<engine::RectTransform>();
    engine::GameObject* o = store.world.eng.CreateObject("Spinner", panel);
    o->AddComponent<engine::RectTransform>()->SetSizeDelta({800, 800});
    wheel = o->AddComponent<engine::WheelSpinner>();
    wheel->random = &random;
    screen.wheel = wheel->ref<engine::WheelSpinner>();
    screen.spinBtn = store.world.eng.CreateObject("Spin", panel)->AddComponent<AnimatedButton>()->ref<AnimatedButton>();
    lock = store.world.eng.CreateObject("Lock", panel);
    lock->SetActive(false);
    screen.lockScreen = lock->ref();
  }
  // The wheel holds one piece: every spin stops on it.
  void OnlyPiece(const std::string& label) {
    wheel->pieces = {{"", label, 10, 1, engine::Color::White()}};
    // The wheel has to be built again after its pieces change.
    wheel->Build();
  }
  void SpinToTheEnd() {
    screen.Spin();
    // One frame more than the spin lasts, so that the stop has been handled when this returns. It
    // presses the ordinary button path, so the player needs enough gold.
    store.Steps(static_cast<int>(wheel->spinSeconds * 100) + 1);
  }
  std::vector<TaskCurrentDaily> Tasks() { return store.api().getCurrentTaskDaily(); }
  void StoreTasks() {
    // The item task has a goal of 2, so that a third item shows the progress being held there; the
    // level task must not move.
    store.api().UpdateCurrentTaskDaily({{6, "Get 1 item", 2, 0, 5, false}, {3, "Win 1 level", 1, 0, 2, false}});
  }
};

// Goes through the three answers to a press: refused at 99, paid at 100, and ignored while the
// wheel is turning or hidden.
TEST_F(SpinVariantsTest, TheWheelTakesTheSpinPriceOnlyFromABalanceThatCoversItAndLocksUntilTheStop) {
  OnlyPiece("Coin");
  store.SetGold(99);
  screen.Spin();
  EXPECT_EQ(store.toastText->text(), "Not enough coin");
  EXPECT_EQ(store.api().GetGold(), 99);
  EXPECT_FALSE(wheel->spinning());
  EXPECT_FALSE(lock->activeSelf());

  store.SetGold(100);  // level index 0: the price is 100
  screen.Spin();
  EXPECT_EQ(store.api().GetGold(), 0);
  EXPECT_TRUE(wheel->spinning());
  EXPECT_TRUE(lock->activeSelf());
  EXPECT_FALSE(screen.spinBtn->interactable);
  screen.Spin();  // a second press while it turns: nothing more is paid
  EXPECT_EQ(store.api().GetGold(), 0);

  store.Steps(static_cast<int>(wheel->spinSeconds * 100) + 1);
  EXPECT_EQ(store.toastText->text(), "Good luck have fun");
  // The piece carries an amount of 10, yet the balance stays at 0 after the stop.
  EXPECT_EQ(store.api().GetGold(), 0) << "the coin piece pays nothing";
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_TRUE(screen.spinBtn->interactable);
  EXPECT_FALSE(screen.reward->activeSelf());

  // A hidden wheel cannot spin: nothing is paid for a spin that would never end.
  store.SetGold(500);
  // The wheel sits on this panel, so it becomes inactive along with it. The 500 gold would cover
  // the price, which leaves the hidden wheel as the reason for refusing.
  store.panels[0]->SetActive(false);
  screen.Spin();
  EXPECT_EQ(store.api().GetGold(), 500);
  EXPECT_FALSE(store.panels[0]->activeSelf());
}

TEST_F(SpinVariantsTest, AnItemPieceGrantsTheFirstUnownedSpinItemOfItsTypeWithThePlainTaskStep) {
  StoreTasks();
  store.SetGold(1000);
  OnlyPiece("Obstacle");
  // Obstacles 1 to 6 and 7 are "Spin" items; 1 is owned already.
  store.api().GetInventory().push_back(11);
  for (const char* expected : {"Obstacle 2", "Obstacle 3"}) {
    SpinToTheEnd();
    EXPECT_TRUE(screen.reward->activeSelf());
    EXPECT_EQ(screen.rewardName->text(), expected);
  }
  const std::vector<int>& owned = store.api().GetInventory();
  EXPECT_EQ(std::count(owned.begin(), owned.end(), 12), 1);
  EXPECT_EQ(std::count(owned.begin(), owned.end(), 13), 1);
  EXPECT_EQ(Tasks()[0].curProgress, 2) << "items obtained";
  EXPECT_EQ(Tasks()[1].curProgress, 0);
  // Grants a third item, 14, which would bring the task to 3 if it were not capped at its goal of
  // 2.
  SpinToTheEnd();
  EXPECT_EQ(Tasks()[0].curProgress, 2) << "cut back to the goal";
  EXPECT_FALSE(store.api().GetBadge(2)) << "the plain form lights no task dot";

  // The grants are stored.
  const auto saved = nlohmann::json::parse(store.world.Stored())["playerInventory"]["itemInBag"];
  for (int id : {12, 13, 14}) EXPECT_NE(std::find(saved.begin(), saved.end(), id), saved.end()) << id;
  // Three spins at 100 each leave 700; the grants themselves cost nothing more.
  EXPECT_EQ(store.api().GetGold(), 1000 - 3 * 100);
}

// The stop must not depend on the wheel being visible. Gold for one spin is enough, since the
// change of tab comes after the price is paid.
TEST_F(SpinVariantsTest, ATabChangeDuringASpinHidesTheWheelButItsStopStillGrantsAndUnlocks) {
  store.SetGold(100);
  OnlyPiece("Obstacle");
  screen.Spin();
  store.Steps(50);
  screen.MenuSelect(1);
  EXPECT_FALSE(store.panels[0]->activeSelf());
  // Together with the 50 frames before the tab change this runs half a second past the end of the
  // spin.
  store.Steps(static_cast<int>(wheel->spinSeconds * 100));
  EXPECT_EQ(screen.rewardName->text(), "Obstacle 1");
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_TRUE(screen.spinBtn->interactable);
}

TEST_F(SpinVariantsTest, AnItemPieceWithNothingLeftToGrantShowsThePopupAsItWasAndTheToast) {
  StoreTasks();
  store.SetGold(100);
  OnlyPiece("Ball");
  store.api().GetInventory().push_back(5);  // the one "Spin" ball
  // A copy, because the getter hands out the live list.
  const std::vector<int> before = store.api().GetInventory();
  // A marker text: finding it unchanged after the stop shows that the popup opened without a new
  // name being written.
  screen.rewardName->SetText("x100");
  SpinToTheEnd();
  EXPECT_EQ(store.toastText->text(), "You have collected all");
  EXPECT_TRUE(screen.reward->activeSelf());
  EXPECT_EQ(screen.rewardName->text(), "x100");
  EXPECT_EQ(store.api().GetInventory(), before);
  EXPECT_EQ(Tasks()[0].curProgress, 0);
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_TRUE(screen.spinBtn->interactable);
}

// The 200 gold pays for exactly two spins, and the balance of 0 at the end shows that the unknown
// label was charged as well.
TEST_F(SpinVariantsTest, APuzzlePieceOpensThePopupAndAnUnknownLabelOnlyUnlocks) {
  store.SetGold(200);
  OnlyPiece("Puzzle");
  SpinToTheEnd();
  EXPECT_TRUE(screen.reward->activeSelf());
  EXPECT_EQ(screen.rewardName->text(), "Puzzle piece");

  // The popup and the toast are reset so that what the first spin left behind cannot be taken for
  // a result of the second.
  screen.CloseRewardCoin();
  store.toastText->SetText("");
  OnlyPiece("Jackpot");
  SpinToTheEnd();
  EXPECT_FALSE(screen.reward->activeSelf());
  EXPECT_EQ(store.toastText->text(), "");
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_TRUE(screen.spinBtn->interactable);
  EXPECT_EQ(store.api().GetGold(), 0);
}

class SlotMachineTest : public SpinVariantsTest {
 protected:
  SlotMachineDA* slot = nullptr;
  engine::Animator* animator = nullptr;
  engine::GameObject *bg = nullptr, *panel = nullptr, *prize = nullptr;

  // Does not call the base setup, so wheel and lock stay null here and the wheel helpers must not
  // be used. The machine is wired while its panel is inactive, and gets its price of 150 after the
  // panel is switched on.
  void SetUp() override {
    engine::Engine& e = store.world.eng;
    engine::GameObject* o = store.panels[1];
    o->SetActive(false);
    animator = o->AddComponent<engine::Animator>();
    bg = e.CreateObject("Bg", o);
    panel = e.CreateObject("RewardPanel", o);
    prize = e.CreateObject("RewardObj", panel);
    for (engine::GameObject* g : {bg, panel, prize}) g->SetActive(false);
    slot = o->AddComponent<SlotMachineDA>();
    slot->bg = bg->ref();
    slot->rewardPanel = panel->ref();
    slot->rewardObj = prize->ref();
    slot->buyBtn = e.CreateObject("Buy", o)->AddComponent<AnimatedButton>()->ref<AnimatedButton>();
    slot->storeScreen = screen.ref<StoreScreen>();
    o->SetActive(true);
    slot->Setup(150);
  }
};

// One coin short is refused with no change. With exactly 150 the price is gone at once, while the
// reward waits for the two seconds to pass.
TEST_F(SlotMachineTest, ARunPaysAtOnceLocksTheButtonForTwoSecondsAndThenShowsTheReward) {
  store.SetGold(149);
  slot->Buy();
  EXPECT_EQ(store.toastText->text(), "Not Enough Coin");
  EXPECT_EQ(store.api().GetGold(), 149);
  EXPECT_FALSE(bg->activeSelf());

  store.SetGold(150);
  slot->buyBtn->onClick().Invoke();
  EXPECT_EQ(store.api().GetGold(), 0);
  EXPECT_TRUE(bg->activeSelf());
  EXPECT_TRUE(animator->IsTriggerSet("Buy"));
  EXPECT_FALSE(slot->buyBtn->interactable);

  store.Steps(199);  // 1.99 s after the purchase
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(bg->activeSelf());
  // The 200th frame completes the two seconds: the backdrop closes, the button unlocks and the
  // reward appears in this same frame.
  store.Steps(1);
  EXPECT_FALSE(bg->activeSelf());
  EXPECT_TRUE(animator->IsTriggerSet("Claim"));
  EXPECT_TRUE(slot->buyBtn->interactable);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(prize->activeSelf());
  EXPECT_EQ(store.api().GetGold(), 0) << "the run grants nothing";
}

// The balance of 40 would not cover the store wheel's price of 100, yet this one turns and leaves
// the gold as it was.
TEST_F(SpinVariantsTest, TheStandAloneWheelLogsTheAmountItStopsOnAndGrantsNothing) {
  engine::GameObject* o = store.world.eng.CreateObject("FreeWheel", store.root);
  o->SetActive(false);
  auto* free = o->AddComponent<Wheel>();
  free->button = store.world.eng.CreateObject("Button", o)->AddComponent<AnimatedButton>()->ref<AnimatedButton>();
  // Borrows the fixture's wheel, but it is started by this component's own button and not by the
  // store screen.
  free->wheel = wheel->ref<engine::WheelSpinner>();
  o->SetActive(true);
  // The amount of 250 is what the log is searched for after the stop.
  wheel->pieces = {{"", "Coin", 250, 1, engine::Color::White()}};
  wheel->Build();
  store.SetGold(40);
  engine::LogCapture log;
  free->button->onClick().Invoke();
  store.Steps(11);
  EXPECT_FALSE(free->button->interactable);
  // With the 11 frames already run, this ends 0.11 s after the spin time, so the button has been
  // released again.
  store.Steps(static_cast<int>(wheel->spinSeconds * 100));
  EXPECT_TRUE(free->button->interactable);
  EXPECT_TRUE(log.Contains("250"));
  EXPECT_EQ(store.api().GetGold(), 40);
}

}  // namespace
