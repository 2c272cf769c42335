#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "metagame/prize/RewardWindow.h"
#include "metagame/prize/ItemSpin.h"
#include "metagame/prize/SlotMachine.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/support/RectOverlap.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/entities/Enemy.h"
#include "gameplay/input/SwipeDetector.h"
#include "metagame/badges/BadgeNoti.h"
#include "metagame/store/CellItemStore.h"
#include "metagame/store/ItemStore.h"
#include "metagame/store/ListController.h"
#include "metagame/store/StoreScreen.h"
#include "sdk/ads/AdNetwork.h"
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
  static engine::Rect RectOf(const GameObject* o) { return o->GetComponent<engine::RectTransform>()->WorldRect(); }
  static std::string Skin(const engine::Ref<engine::SpriteRenderer>& r) {
    return r && r->sprite() ? r->sprite()->name : "none";
  }
  // Opens the store with coins for plays and finds its prize machine and reward window (false if missing).
  bool OpenPrizeMachine() {
    DataAPIController::Instance()->AddGold(1000);
    Tap("StoreButton");
    machine = world.eng.FindObjectOfType<SlotMachine>();
    window = world.eng.FindObjectOfType<RewardWindow>();
    return machine && window;
  }

  SlotMachine* machine = nullptr;
  RewardWindow* window = nullptr;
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
  ASSERT_TRUE(OpenPrizeMachine());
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
  ASSERT_TRUE(OpenPrizeMachine());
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

// The card of an item for sale is its buy button, where a player taps first; a drag across it scrolls the
// list and buys nothing; and a slot the list reuses for an item the player lacks buys it, never equips it.
TEST_F(StoreSceneTest, ATapOnTheCardOfAnItemForSaleBuysItAndADragAcrossItBuysNothing) {
  DataAPIController* data = DataAPIController::Instance();
  data->AddGold(1000);
  Tap("StoreButton");
  Tap("BallTab");
  engine::ScrollList* list = Store()->listController->myScroller.get();

  // A drag that starts on a card.
  ItemStore* slot = Slot("Ball 1");
  ASSERT_NE(slot, nullptr);
  engine::Rect card = slot->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Vec2 from{card.x + card.width / 2, card.y + card.height / 2};
  world.input.QueuePointer(0, engine::PointerAction::Down, from);
  world.Steps(1);
  for (int i = 1; i <= 5; ++i) {
    world.input.QueuePointer(0, engine::PointerAction::Move, {from.x, from.y + 40.0f * i});
    world.Steps(1);
  }
  world.Steps(10);  // held still, so it does not glide
  world.input.QueuePointer(0, engine::PointerAction::Up, {from.x, from.y + 200});
  world.Steps(12);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 200) << "the drag scrolled the list";
  EXPECT_EQ(data->GetGold(), 1000);
  EXPECT_EQ(Slot("Ball 1")->look(), ItemStore::Look::ForSale);

  // A tap on the card's picture.
  list->SetScrollOffset(0);
  Tap(Slot("Ball 1")->icon->gameObject());
  EXPECT_EQ(data->GetGold(), 700);
  EXPECT_EQ(data->GetSkin("Ball").value_or(""), "Ball 1");

  // The slot of the equipped ball, reused for an item for sale and then for a locked one.
  ItemStore* reused = Slot("Ball 1");
  ASSERT_NE(reused, nullptr);
  const std::vector<ItemConfigRecord> balls = ListController::RowsOfType(1);
  auto row = [&](const std::string& name) {
    return *std::find_if(balls.begin(), balls.end(), [&](const ItemConfigRecord& r) { return r.Name() == name; });
  };
  reused->Setup(row("Ball 2"));
  ASSERT_EQ(reused->look(), ItemStore::Look::ForSale);
  Tap(reused->icon->gameObject());
  EXPECT_EQ(data->GetGold(), 200) << "bought, not equipped for nothing";
  EXPECT_EQ(data->GetSkin("Ball").value_or(""), "Ball 2");

  const auto locked = std::find_if(balls.begin(), balls.end(), [](const ItemConfigRecord& r) { return r.Method() == "Spin"; });
  ASSERT_NE(locked, balls.end());
  reused = Slot("Ball 2");
  ASSERT_NE(reused, nullptr);
  reused->Setup(*locked);
  ASSERT_EQ(reused->look(), ItemStore::Look::Locked);
  Tap(reused->icon->gameObject());
  EXPECT_EQ(data->GetSkin("Ball").value_or(""), "Ball 2");
  EXPECT_EQ(data->GetGold(), 200);
}

// At the end of the scroll the last row's labels sit above the banner; the price pills are centred under
// their cards; a lock's "?" keeps to a corner of the card, off the item's picture.
TEST_F(StoreSceneTest, TheItemCardsKeepTheirLabelsInViewAndCentred) {
  Tap("StoreButton");
  Tap("BallTab");
  engine::ScrollList* list = Store()->listController->myScroller.get();
  auto centreX = [](const engine::Rect& r) { return r.x + r.width / 2; };
  // The first object of a subtree (inactive ones too) whose image or label shows this sprite or text.
  auto showing = [](GameObject* o, const std::string& what) -> GameObject* {
    for (engine::Graphic* g : o->GetComponentsInChildren<engine::Graphic>(true)) {
      auto* image = dynamic_cast<engine::Image*>(g);
      auto* text = dynamic_cast<engine::Text*>(g);
      if ((image && image->sprite() == what) || (text && text->text() == what)) return g->gameObject();
    }
    return nullptr;
  };
  auto slots = [&] {
    std::vector<ItemStore*> out;
    for (auto& [index, cell] : list->visibleCells())
      if (auto* row = cell->GetComponent<CellItemStore>())
        for (auto& slot : row->itemStore)
          if (slot->gameObject()->activeInHierarchy()) out.push_back(slot.get());
    return out;
  };

  int forSale = 0;
  for (ItemStore* slot : slots()) {
    if (slot->look() != ItemStore::Look::ForSale) continue;
    ++forSale;
    const float card = centreX(RectOf(slot->gameObject()));
    GameObject* pill = showing(slot->button->gameObject(), "Hud Yellow");
    ASSERT_NE(pill, nullptr);
    EXPECT_NEAR(centreX(RectOf(pill)), card, 0.5f) << slot->item->Name();
    EXPECT_NEAR(centreX(RectOf(slot->price->gameObject())), card, 0.5f) << slot->item->Name();
  }
  EXPECT_GT(forSale, 0);

  list->SetScrollPosition(1);
  int lockedSeen = 0;
  const int last = list->count() - 1;
  for (auto& [index, cell] : list->visibleCells()) {
    auto* row = cell->GetComponent<CellItemStore>();
    if (!row) continue;
    for (auto& slot : row->itemStore) {
      if (!slot->gameObject()->activeInHierarchy()) continue;
      if (index == last) {
        EXPECT_GE(RectOf(slot->price->gameObject()).yMin(), sdk::AdNetwork::kBannerHeight) << slot->item->Name();
      }
      if (slot->look() != ItemStore::Look::Locked) continue;
      ++lockedSeen;
      const engine::Rect card = RectOf(slot->gameObject());
      GameObject* mark = showing(slot->locked.get(), "?");
      ASSERT_NE(mark, nullptr);
      const engine::Rect glyph = RectOf(mark);
      const engine::Rect picture = RectOf(slot->icon->gameObject());
      EXPECT_LE(glyph.width * glyph.height, card.width * card.height / 8) << slot->item->Name();
      EXPECT_FALSE(glyph.Contains({picture.x + picture.width / 2, picture.y + picture.height / 2}))
          << slot->item->Name();
      EXPECT_NE(slot->icon->sprite(), "") << "the item's own picture stays set";
    }
  }
  EXPECT_GT(lockedSeen, 0);
}

// While it drops, the carrier shows art of its own and no blank picture, nor the last play's prize; the
// reward window then shows the prize's icon on it.
TEST_F(StoreSceneTest, TheDroppingCarrierShowsItsOwnArtAndTheWindowThePrize) {
  ASSERT_TRUE(OpenPrizeMachine());
  // Every picture drawn under an object: active, with a sprite (an empty one is a blank block).
  auto drawn = [](GameObject* o) {
    std::vector<std::string> sprites;
    for (engine::Image* image : o->GetComponentsInChildren<engine::Image>()) sprites.push_back(image->sprite());
    return sprites;
  };
  for (int play = 0; play < 2; ++play) {
    SCOPED_TRACE(play);
    Tap(machine->gameObject()->FindByPath("Body/PlayButton"));
    GameObject* carrier = nullptr;
    int dropFrames = 0;
    for (int frame = 0; frame < 400 && window->group->alpha() == 0; ++frame) {
      world.Steps(1);
      for (const SlotMachine::Option& option : machine->options)
        if (option.Visuals->activeInHierarchy()) carrier = option.Visuals.get();
      if (!carrier || window->group->alpha() != 0) continue;
      ++dropFrames;
      const std::vector<std::string> sprites = drawn(carrier);
      EXPECT_EQ(std::count(sprites.begin(), sprites.end(), ""), 0) << "a blank picture on frame " << frame;
      EXPECT_FALSE(carrier->GetComponent<ItemSpin>()->icon->gameObject()->activeInHierarchy());
      EXPECT_FALSE(carrier->GetComponent<ItemSpin>()->name->gameObject()->activeInHierarchy());
    }
    ASSERT_NE(carrier, nullptr);
    EXPECT_GT(dropFrames, 30);
    ASSERT_EQ(window->rewardObject(), carrier);
    engine::Image* icon = carrier->GetComponent<ItemSpin>()->icon.get();
    EXPECT_TRUE(icon->gameObject()->activeInHierarchy()) << "the window shows the prize";
    EXPECT_NE(icon->sprite(), "");
    const std::vector<std::string> sprites = drawn(carrier);
    EXPECT_EQ(std::count(sprites.begin(), sprites.end(), "Prize Capsule"), 0) << "the drop's art is put away";
    world.Steps(120);
    Tap(window->gameObject()->FindChild("CloseButton"));
    world.Steps(2);
  }
}

// The reveal moves nothing over the CLAIM button: it keeps its place, no part of the flying carrier
// passes over it, and a tap on its place in the first frame of the reveal claims.
TEST_F(StoreSceneTest, TheClaimButtonStaysClearOfTheRevealAndTakesTheFirstTap) {
  ASSERT_TRUE(OpenPrizeMachine());
  GameObject* claim = window->gameObject()->FindChild("CloseButton");
  // Every active object under o that draws (an image or a label), once each.
  auto expectClear = [](GameObject* o, const engine::Rect& c, int frame) {
    const GameObject* checked = nullptr;
    for (engine::Graphic* g : o->GetComponentsInChildren<engine::Graphic>()) {
      GameObject* drawing = g->gameObject();
      if (drawing == checked) continue;  // an image and a label on one object
      checked = drawing;
      EXPECT_FALSE(engine_test::Overlap(RectOf(drawing), c)) << drawing->name() << " over CLAIM on frame " << frame;
    }
  };

  Tap(machine->gameObject()->FindByPath("Body/PlayButton"));
  while (window->group->alpha() == 0 && machine->busy()) world.Steps(1);
  ASSERT_EQ(window->group->alpha(), 1);
  const engine::Rect first = RectOf(claim);
  for (int frame = 0; window->showing() && frame < 200; ++frame) {
    EXPECT_EQ(RectOf(claim).x, first.x);
    EXPECT_EQ(RectOf(claim).y, first.y);
    expectClear(window->rewardObject(), first, frame);
    world.Steps(1);
  }
  Tap(window->gameObject()->FindChild("CloseButton"));
  world.Steps(2);

  // The next play: a tap on CLAIM's place on the frame the window opens.
  Tap(machine->gameObject()->FindByPath("Body/PlayButton"));
  while (window->group->alpha() == 0 && machine->busy()) world.Steps(1);
  ASSERT_TRUE(window->showing());
  const engine::Vec2 at{first.x + first.width / 2, first.y + first.height / 2};
  world.input.QueuePointer(0, engine::PointerAction::Down, at);
  world.Steps(1);
  world.input.QueuePointer(0, engine::PointerAction::Up, at);
  world.Steps(12);
  EXPECT_EQ(window->group->alpha(), 0) << "claimed";
  EXPECT_FALSE(machine->lockScreen->activeSelf());
}

}  // namespace
