#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "metagame/prize/RewardWindow.h"
#include "metagame/prize/SlotMachine.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/entities/Enemy.h"
#include "gameplay/input/SwipeDetector.h"
#include "metagame/badges/BadgeNoti.h"
#include "metagame/store/CellItemStore.h"
#include "metagame/store/ItemStore.h"
#include "metagame/store/ListController.h"
#include "metagame/store/StoreScreen.h"
#include "support/MainSceneWorld.h"

using app_test::MainSceneWorld;
using engine::GameObject;
using OstrevStudio::Scripts::SwipeDetector;

namespace {

class StoreSceneTest : public ::testing::Test {
 protected:
  MainSceneWorld world{0, false};

  void Tap(GameObject* target) { world.Tap(target); }
  void Tap(const std::string& name) { Tap(world.eng.Find(name)); }
  StoreScreen* Store() {
    GameObject* o = world.eng.Find("/UIManager/Canvas/UIGamePlay/Store");
    return o ? o->GetComponent<StoreScreen>() : nullptr;
  }
  ItemStore* Slot(const std::string& name) {
    for (auto& [index, cell] : Store()->listController->myScroller->visibleCells())
      if (auto* row = cell->GetComponent<CellItemStore>())
        for (auto& slot : row->itemStore)
          if (slot->gameObject()->activeInHierarchy() && slot->item->Name() == name) return slot.get();
    return nullptr;
  }
  static std::string Skin(const engine::Ref<engine::SpriteRenderer>& r) {
    return r && r->sprite() ? r->sprite()->name : "none";
  }
};

TEST_F(StoreSceneTest, TheHudOpensTheStoreWhereATapBuysAndEquipsABallThatTheBoardWearsAtOnce) {
  DataAPIController::Instance()->AddGold(1000);
  Tap("StoreButton");
  StoreScreen* store = Store();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->gameObject()->activeInHierarchy());
  EXPECT_FALSE(SwipeDetector::isSwipe);
  EXPECT_EQ(store->gold->text(), "1000");
  EXPECT_EQ(store->spinPrice->text(), "100");
  EXPECT_TRUE(store->slotMachine2->activeInHierarchy());

  // The tab dots belong to the badge holder: with 1,000 coins a spin and a ball are within reach.
  BadgeNoti* badges = BadgeNoti::Instance();
  ASSERT_NE(badges, nullptr);
  EXPECT_EQ(badges->badgeSpin.get(), world.eng.Find("MachineTab")->FindByPath("Badge"));
  EXPECT_EQ(badges->badgeBall.get(), world.eng.Find("BallTab")->FindByPath("Badge"));
  EXPECT_TRUE(badges->badgeSpin->activeSelf());
  EXPECT_TRUE(badges->badgeBall->activeSelf());
  for (const char* tab : {"MapTab", "ObstacleTab", "HoleTab"})
    EXPECT_NE(world.eng.Find(tab)->FindByPath("Badge"), nullptr) << tab;

  Tap("BallTab");
  ItemStore* slot = Slot("Ball 1");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->price->text(), "300");
  Tap(slot->button->gameObject());
  world.Steps(40);  // the label's count
  EXPECT_EQ(DataAPIController::Instance()->GetGold(), 700);
  EXPECT_EQ(store->gold->text(), "700");
  EXPECT_EQ(DataAPIController::Instance()->GetSkin("Ball").value_or(""), "Ball 1");
  EXPECT_EQ(Slot("Ball 1")->look(), ItemStore::Look::Equipped);
  // The pieces on the board wear it before the store closes.
  EXPECT_EQ(Skin(world.controller->player->skinBall), "Ball 1");
  for (GameObject* o : world.eng.FindWithTag("Enemy"))
    EXPECT_EQ(Skin(o->GetComponent<OstrevStudio::Scripts::Entities::Enemy>()->skinBall), "Ball 1Enemy");

  Tap(store->backBtn->gameObject());
  EXPECT_FALSE(store->gameObject()->activeInHierarchy());
  EXPECT_TRUE(SwipeDetector::isSwipe);
}

TEST_F(StoreSceneTest, TheLongestListScrollsUnderAFingerAndGlidesOn) {
  Tap("StoreButton");
  Tap("BallTab");
  engine::ScrollList* list = Store()->listController->myScroller.get();
  ASSERT_GT(list->maxScrollOffset(), 1000);
  engine::Rect r = list->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
  const float x = r.x + r.width / 2;
  world.input.QueuePointer(0, engine::PointerAction::Down, {x, r.y + 200});
  world.Steps(1);
  for (int i = 1; i <= 4; ++i) {
    world.input.QueuePointer(0, engine::PointerAction::Move, {x, r.y + 200 + 60.0f * i});
    world.Steps(1);
  }
  world.input.QueuePointer(0, engine::PointerAction::Up, {x, r.y + 440});
  world.Steps(1);
  const float released = list->scrollOffset();
  EXPECT_FLOAT_EQ(released, 240);
  world.Steps(30);
  EXPECT_GT(list->scrollOffset(), released + 100) << "it glides on after the finger lifts";
}

// The prize machine's tab as laid out: a tap on its button pays and plays; the window that ends the play
// hides the very lock the machine showed, so the store takes input again when the window closes.
TEST_F(StoreSceneTest, ThePrizeMachinesPlayLocksTheStoreUntilItsRewardWindowCloses) {
  DataAPIController::Instance()->AddGold(1000);
  Tap("StoreButton");
  auto* machine = world.eng.FindObjectOfType<SlotMachine>();
  auto* window = world.eng.FindObjectOfType<RewardWindow>();
  ASSERT_NE(machine, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_GE(machine->balls().size(), 5u);
  ASSERT_TRUE(machine->lockScreen);
  EXPECT_EQ(machine->lockScreen.get(), window->lockScreen.get());
  EXPECT_EQ(window->group->alpha(), 0);

  Tap(machine->gameObject()->FindByPath("Body/PlayButton"));
  EXPECT_TRUE(machine->busy());
  EXPECT_TRUE(machine->lockScreen->activeSelf());
  EXPECT_EQ(DataAPIController::Instance()->GetGold(), 900);
  world.Steps(400);
  ASSERT_EQ(window->group->alpha(), 1) << "the window shows the prize";
  Tap(window->gameObject()->FindChild("CloseButton"));
  EXPECT_FALSE(machine->lockScreen->activeSelf());
  EXPECT_FALSE(machine->busy());
}

// The carrier of a play swells while the window plays its "Get reward", and comes back to the size it
// reached the target with.
TEST_F(StoreSceneTest, ThePrizeCarrierSwellsWhenItsRewardShows) {
  DataAPIController::Instance()->AddGold(1000);
  Tap("StoreButton");
  auto* machine = world.eng.FindObjectOfType<SlotMachine>();
  auto* window = world.eng.FindObjectOfType<RewardWindow>();
  ASSERT_NE(machine, nullptr);
  ASSERT_NE(window, nullptr);
  Tap(machine->gameObject()->FindByPath("Body/PlayButton"));
  float first = 0, widest = 0, after = 0;
  bool played = false;
  for (int frame = 0; frame < 400 && (!played || after == 0); ++frame) {
    world.Steps(1);
    GameObject* carrier = window->rewardObject();
    auto* animator = carrier ? carrier->GetComponent<engine::Animator>() : nullptr;
    if (!animator) continue;
    const float scale = carrier->transform().localScale().x;
    if (animator->currentState() == "Get reward") {
      if (!played) first = scale;  // a frame into the swell
      played = true;
      widest = std::max(widest, scale);
    } else if (played) {
      after = scale;
    }
  }
  ASSERT_TRUE(played) << "the window played the carrier's Get reward";
  EXPECT_GT(widest, after * 1.15f) << "a visible swell";
  EXPECT_NEAR(after, first, first * 0.05f) << "back to the size it began with";
}

}  // namespace
