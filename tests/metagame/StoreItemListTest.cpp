/*
 * Drives the store's item list end to end: a test picks a tab with MenuSelect, reads the list back
 * as text through Shown(), taps slots and then checks what changed. The slots, the inventory, the
 * gold, the analytics events and the stored document all hang off one StoreWorld, so a single tap
 * can be checked in each of them. Item ids run through the whole item table while names count from
 * 0 within a category: Ball 1 is id 2, Obstacle 1 is id 11, Hole 1 is id 18 and Map 1 is id 25.
 * State has to be seeded before the tab is selected, because the list is read right after that.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "gamedata/player/TaskCurrentDaily.h"
#include "gameplay/entities/Enemy.h"
#include "gameplay/entities/Player.h"
#include "gameplay/models/Map.h"
#include "gameplay/skins/Hole.h"
#include "gameplay/skins/Obstacle.h"
#include "gameplay/skins/Theme.h"
#include "gameplay/templates/PieceTemplates.h"
#include "gameplay/templates/StageBuilder.h"
#include "metagame/support/StoreWorld.h"

using engine::GameObject;
using player_test::CommitCount;
using player_test::TempDir;
using store_test::StoreWorld;

namespace {

// The directory is declared before the store because the store's initializer takes its path.
// Members are destroyed in reverse order, so the store goes first and its directory after it.
class StoreItemListTest : public ::testing::Test {
 protected:
  TempDir dir;
  StoreWorld store{dir.path()};

  void Tab(int type) { store.store->MenuSelect(type); }
  // A category without a skin reads as an empty string, so comparisons need no separate check for
  // a missing value.
  std::string Equipped(const std::string& category) { return store.api().GetSkin(category).value_or(""); }
  // Looks the id up by linear search. GetInventory gives access to the live list, which is why
  // tests can grant an item with a plain push_back.
  bool Owns(int id) {
    const std::vector<int>& owned = store.api().GetInventory();
    return std::find(owned.begin(), owned.end(), id) != owned.end();
  }
  // Counts what has been recorded under this name since the fixture was built. The number
  // accumulates over a test, so later checks include earlier taps.
  size_t Events(const char* name) { return store.world.analytics.Events(name).size(); }
};

// Shown() writes H for a header, R for a row of three slots and a dash for a hidden slot. It
// covers only the entries in view, which is why the ball list stops at the "Open with chest"
// header although a row follows it.
TEST_F(StoreItemListTest, SectionsLeaveOutEmptyOnesAndFillRowsOfThreeInTableOrder) {
  const struct {
    int type;
    const char* shown;
  } cases[] = {
      {1, "H:Inventory | R:Ball 0,-,- | H:Buy with coin | R:Ball 1,Ball 2,Ball 3 | H:Open with chest"},
      {4,
       "H:Inventory | R:Obstacle 0,-,- | H:Get by Spin | R:Obstacle 1,Obstacle 2,Obstacle 3 | "
       "R:Obstacle 4,Obstacle 5,Obstacle 6"},
      {5, "H:Inventory | R:Hole 0,-,- | H:Buy with coin | R:Hole 3,-,- | H:Open with chest"},
      {2, ""},  // a type with no items: an empty list
  };
  // The same list is refilled for each type in turn. The type without items comes last, after
  // filled lists, so entries left over from an earlier tab would show up as a non-empty text.
  for (const auto& c : cases) {
    Tab(c.type);
    EXPECT_EQ(store.Shown(), c.shown) << "type " << c.type;
  }

  // Every entry of the ball list, with its size and the cell's name, in view or not.
  Tab(1);
  std::vector<std::string> entries;
  for (int i = 0; i < store.list->Count(); ++i)
    entries.push_back(std::string(store.list->_data[i]->TypeName()) + " " +
                      std::to_string(static_cast<int>(store.list->CellSize(i))));
  // Eight entries are four sections of one header and one row each. The sizes add up to 4 x (90 +
  // 400) = 1960, more than the five entries seen above, so the whole list has to be read from its
  // data instead of from the cells.
  EXPECT_EQ(entries,
            (std::vector<std::string>{"HeaderData 90", "RowData 400", "HeaderData 90", "RowData 400",
                                      "HeaderData 90", "RowData 400", "HeaderData 90", "RowData 400"}));
  // A cell is named after its kind and the type of the entry it shows, so a header cell bound to a
  // row entry would be caught here.
  EXPECT_EQ(store.scroller->CellAt(0)->name(), "[Header] HeaderData");
  EXPECT_EQ(store.scroller->CellAt(1)->name(), "[Row] RowData");

  // Seven spin obstacles fill rows of 3, 3 and 1; the last row's two trailing slots are hidden.
  Tab(4);
  // Position 1 is the end of the list, a relative value, unlike the offset used in other tests.
  store.scroller->SetScrollPosition(1);
  EXPECT_EQ(store.Shown(),
            "R:Obstacle 1,Obstacle 2,Obstacle 3 | R:Obstacle 4,Obstacle 5,Obstacle 6 | R:Obstacle 7,-,-");
}

// Walks one ball through each of the looks Equipped, Owned and ForSale, then checks the Locked
// look on holes and a spin obstacle. The looks differ in which child objects are active, so each
// flag is compared on its own.
TEST_F(StoreItemListTest, EachSlotShowsItsOwnPictureInTheLookOfWhatThePlayerHas) {
  // Granted straight into the inventory, with no purchase and no equip, which leaves Ball 0 as the
  // equipped ball and gives the test one slot of each look.
  store.api().GetInventory().push_back(3);  // Ball 2 owned, not equipped
  Tab(1);
  store.scroller->SetScrollOffset(0);
  // Both owned looks offer the equip button, but only the equipped one carries the mark. A
  // for-sale slot is larger, 300 against 256. For Ball 2 the buy button is hidden while still
  // interactable, so visibility and interactability need separate columns.
  const struct {
    const char* name;
    ItemStore::Look look;
    float size;
    bool equip, mark, lock, buy, buyInteractable, priceShown;
    const char* price;
  } cases[] = {
      {"Ball 0", ItemStore::Look::Equipped, 256, true, true, false, false, false, false, ""},
      {"Ball 2", ItemStore::Look::Owned, 256, true, false, false, false, true, false, ""},
      {"Ball 1", ItemStore::Look::ForSale, 300, false, false, false, true, true, true, "300"},
  };
  for (const auto& c : cases) {
    // The lookup yields null when no slot carries the name. The assertion ends the test there,
    // since the lines below go through the pointer.
    ItemStore* slot = store.Slot(c.name);
    ASSERT_NE(slot, nullptr) << c.name;
    EXPECT_EQ(slot->look(), c.look) << c.name;
    EXPECT_EQ(slot->icon->sprite(), c.name) << "its own skin's picture";
    EXPECT_FLOAT_EQ(slot->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta().x, c.size)
        << c.name;
    EXPECT_EQ(slot->equipBtn->gameObject()->activeSelf(), c.equip) << c.name;
    EXPECT_EQ(slot->equipedImage->activeSelf(), c.mark) << c.name;
    EXPECT_EQ(slot->locked->activeSelf(), c.lock) << c.name;
    EXPECT_EQ(slot->button->gameObject()->activeSelf(), c.buy) << c.name;
    EXPECT_EQ(slot->button->interactable, c.buyInteractable) << c.name;
    EXPECT_EQ(slot->price->gameObject()->activeSelf(), c.priceShown) << c.name;
    // The label's text is compared only where it is visible; what a hidden price label holds is
    // left open.
    if (c.priceShown) {
      EXPECT_EQ(slot->price->text(), c.price) << c.name;
    }
    EXPECT_FALSE(slot->method[0]->activeSelf());
  }
  // Items of any other way than coins are locked until owned: a chest's, a puzzle's, a spin's.
  Tab(5);
  store.scroller->SetScrollPosition(1);
  for (const char* name : {"Hole 1", "Hole 2"}) {
    // Hole 3 is the hole sold for coins, so Hole 1 and Hole 2 stand for the other ways of getting
    // an item. Their price label carries the word "Locked" in place of a number.
    ItemStore* slot = store.Slot(name);
    ASSERT_NE(slot, nullptr) << name;
    EXPECT_EQ(slot->look(), ItemStore::Look::Locked) << name;
    EXPECT_TRUE(slot->locked->activeSelf());
    EXPECT_FALSE(slot->button->gameObject()->activeSelf());
    EXPECT_FALSE(slot->button->interactable);
    EXPECT_FALSE(slot->equipBtn->gameObject()->activeSelf()) << "nothing to equip";
    EXPECT_EQ(slot->price->text(), "Locked");
    EXPECT_FLOAT_EQ(slot->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta().x, 256);
  }
  Tab(4);
  EXPECT_EQ(store.Slot("Obstacle 1")->look(), ItemStore::Look::Locked) << "a spin prize";
}

// Guards the reuse of row cells: a slot that once showed an owned item must drop its equip button,
// and its equip action, when it is bound to an item the player lacks.
TEST_F(StoreItemListTest, ASlotReusedFromAnOwnedItemOffersNoEquipOfAnUnownedOne) {
  // Three owned obstacles fill the inventory row; scrolling it out hands its cell to a spin row.
  for (int id : {11, 12}) store.api().GetInventory().push_back(id);
  // With a view 500 high, the first header and the inventory row take 90 + 400 = 490, so just the
  // top of the second header still fits. A view this small leaves few cells alive and forces the
  // scroll to reuse them.
  store.scroller->gameObject()->GetComponent<engine::RectTransform>()->SetSizeDelta({1080, 500});
  Tab(4);
  // The cell object itself is remembered, not its index, so that it can be recognised later when
  // it shows a different entry.
  GameObject* ownedRow = store.scroller->CellAt(1);
  ASSERT_NE(ownedRow, nullptr);
  EXPECT_EQ(store.Shown(), "H:Inventory | R:Obstacle 0,Obstacle 1,Obstacle 2 | H:Get by Spin");
  for (auto& slot : ownedRow->GetComponent<CellItemStore>()->itemStore)
    EXPECT_TRUE(slot->equipBtn->gameObject()->activeSelf());

  store.scroller->SetScrollPosition(1);
  // Stays at -1 if the cell is no longer in view, which fails the check below just as a wrong
  // index does. Entries 0 to 2 are the inventory header, the inventory row and the spin header, so
  // an index of 3 or more is a spin row.
  int reusedAt = -1;
  for (auto& [index, cell] : store.scroller->visibleCells())
    if (cell == ownedRow) reusedAt = index;
  ASSERT_GE(reusedAt, 3) << "the owned row's cell shows a spin row now: " << store.Shown();
  const std::string before = Equipped("Obstacle");
  for (auto& slot : ownedRow->GetComponent<CellItemStore>()->itemStore) {
    // Five obstacles remain unowned and fill rows of 3 and 2, so the last row has a hidden
    // trailing slot with nothing to check.
    if (!slot->gameObject()->activeSelf()) continue;
    EXPECT_FALSE(Owns(slot->item->Id()));
    EXPECT_FALSE(slot->equipBtn->gameObject()->activeSelf()) << slot->item->Name();
    // Invoking the event directly bypasses the hidden button, and Equip() bypasses the button
    // altogether. Both have to refuse on ownership itself and not rely on the button being out of
    // sight.
    slot->equipBtn->onClick().Invoke();  // a tap that reached it anyway
    slot->Equip();
  }
  EXPECT_EQ(Equipped("Obstacle"), before);
  EXPECT_EQ(Events("store_sellect_item"), 0u);
}

// Covers the whole purchase at the edge of what the player can pay: 300 coins for a price of 300
// must succeed and leave 0. The balance, the slots, the events and the stored document are then
// checked against each other.
TEST_F(StoreItemListTest, BuyingAtExactlyThePriceTakesEveryCoinInOneCommitAndEquipsTheItem) {
  Tab(1);
  store.SetGold(300);
  // Read after the gold is set, so the commits counted from here on belong to the purchase alone.
  const uint32_t commits = CommitCount(dir.path());
  store.Slot("Ball 1")->ButtonInteract();
  EXPECT_EQ(CommitCount(dir.path()), commits + 1) << "coins, item, task and skin in one commit";
  EXPECT_EQ(store.api().GetGold(), 0);
  EXPECT_TRUE(Owns(2));
  EXPECT_EQ(Equipped("Ball"), "Ball 1");
  EXPECT_EQ(store.toastText->text(), "-300");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. What follows the two sections depends on how much fits in view and is not compared.
  EXPECT_EQ(store.Shown().rfind("H:Inventory | R:Ball 0,Ball 1,- | H:Buy with coin | R:Ball 2,Ball 3,-", 0),
            0u)
      << store.Shown();
  // Equipping the new ball must also take the equipped look off the old one, which stays owned.
  EXPECT_EQ(store.Slot("Ball 1")->look(), ItemStore::Look::Equipped);
  EXPECT_EQ(store.Slot("Ball 0")->look(), ItemStore::Look::Owned);
  auto bought = store.world.analytics.Events("store_buy_item");
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_NE(bought[0].dump().find("\"id\":2"), std::string::npos) << bought[0].dump();
  EXPECT_EQ(Events("store_sellect_item"), 1u);

  // Saved as a whole: a fresh read of the stored document holds the purchase.
  const std::string stored = store.world.Stored();
  // These look at the stored text, not at the objects in memory, so a change that was made but not
  // saved would fail here.
  EXPECT_NE(stored.find("\"gold\":0"), std::string::npos);
  EXPECT_NE(stored.find("\"Ball\":\"Ball 1\""), std::string::npos);
  // The first four ids are the starting items, one for each category, and the bought id 2 is
  // appended after them.
  EXPECT_NE(stored.find("\"itemInBag\":[1,10,17,24,2]"), std::string::npos) << stored;

  // Asking to buy what is already owned charges nothing and reports nothing.
  store.SetGold(1000);
  // The slot is looked up again because Ball 1 has moved from the coin section to the inventory
  // row. A balance of 1000 would cover the price of 300 three times, so only the ownership check
  // can stop the charge.
  ItemStore* owned = store.Slot("Ball 1");
  owned->Buy();
  owned->ButtonInteract();
  EXPECT_EQ(store.api().GetGold(), 1000);
  EXPECT_EQ(Events("store_buy_item"), 1u);
}

// The other side of the price boundary: 299 coins against 300. A refused purchase must leave the
// save untouched, so even the number of commits stays the same.
TEST_F(StoreItemListTest, OneCoinShortBuysNothing) {
  Tab(1);
  store.SetGold(299);
  const uint32_t commits = CommitCount(dir.path());
  store.Slot("Ball 1")->ButtonInteract();
  EXPECT_EQ(store.toastText->text(), "Not Enough Coin");
  EXPECT_EQ(store.api().GetGold(), 299);
  EXPECT_FALSE(Owns(2));
  EXPECT_EQ(Equipped("Ball"), "Ball 0");
  EXPECT_EQ(CommitCount(dir.path()), commits);
  // Both counts are unsigned, so their sum is zero only when each of them is.
  EXPECT_EQ(Events("store_buy_item") + Events("store_sellect_item"), 0u);
  EXPECT_EQ(store.Slot("Ball 1")->look(), ItemStore::Look::ForSale);
}

TEST_F(StoreItemListTest, APurchaseStepsTheItemTasksAndHoldsOneAtItsGoalWithoutTheDot) {
  // Two "items obtained" tasks, one already at its goal and unclaimed, and a task of another kind.
  std::vector<TaskCurrentDaily> tasks = {{6, "Get 1 item", 1, 1, 5, false},
                                         {7, "Get 3 items", 3, 1, 5, false},
                                         {3, "Win 1 level", 1, 0, 2, false}};
  // A task holds its id, text, goal, progress, kind and claimed flag. The first two share kind 5,
  // the one that counts items, and the third has kind 3.
  store.api().UpdateCurrentTaskDaily(tasks);
  int dots = 0;
  // The event is static and outlives this test, while the listener captures a local counter by
  // reference. It has to be removed before the counter goes out of scope.
  const int listener = DataAPIController::onTaskGoalReached.AddListener([&dots] { ++dots; });
  Tab(1);
  store.SetGold(500);
  store.Slot("Ball 1")->ButtonInteract();
  DataAPIController::onTaskGoalReached.RemoveListener(listener);
  std::vector<int> progress;
  for (const TaskCurrentDaily& t : store.api().getCurrentTaskDaily()) progress.push_back(t.curProgress);
  // One purchase is one step: the first task is held at its goal of 1, the second goes from 1 to 2
  // of 3, and the task of the other kind stays at 0.
  EXPECT_EQ(progress, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(dots, 0) << "the plain step lights no task dot";
}

// Builds a small stage next to the store and checks that a tap on an equip button changes the
// sprites already on the board. No frame is stepped between the tap and the check, so the change
// has to happen within the tap itself.
TEST_F(StoreItemListTest, EquippingReskinsTheBoardsPiecesOfItsCategoryAtOnce) {
  engine::Engine& e = store.world.eng;
  PieceTemplates templates = PieceTemplates::Build(e);
  // Two target balls become two enemies. Together with two obstacles and one hole, this shows
  // whether a reskin reaches each piece of a category or just the first.
  OstrevStudio::Models::Map map;
  map.width = 5;
  map.height = 7;
  map.ballsTarget = {{{1, 4}}, {{3, 4}}};
  map.player = {{2, 0}};
  map.holes = std::vector<OstrevStudio::Models::Hole>{{{0, 6}}};
  map.obstacles = std::vector<OstrevStudio::Models::Obstacle>{{{0, 2}}, {{4, 2}}};
  SpawnedStage stage = StageBuilder::Spawn(e, templates, map, e.CreateObject("Container"));
  Theme* theme = StageBuilder::CreateTheme(e, e.CreateObject("Board"), 5, 7);
  // Gives the board its starting look. It is not called again afterwards, so the later change to
  // Map 1 can come only from the equip.
  theme->SetSkin();
  auto shown = [](const engine::Ref<engine::SpriteRenderer>& r) {
    return r->sprite() ? r->sprite()->name : "none";
  };
  // Lists the player, both enemies, the board, the obstacles and the hole in that order, so one
  // comparison also shows that the other categories kept their skins.
  auto board = [&] {
    std::string out = shown(stage.player->skinBall) + " / " + shown(stage.enemies[0]->skinBall) + " / " +
                      shown(stage.enemies[1]->skinBall) + " / " + shown(theme->SkinObs);
    // The leading colons pick the component in the global namespace, as opposed to the map model's
    // struct of the same name.
    for (GameObject* o : stage.obstacles) out += " / " + shown(o->GetComponent<::Obstacle>()->SkinObs);
    for (GameObject* o : stage.holes) out += " / " + shown(o->GetComponent<::Hole>()->SkinObs);
    return out;
  };
  ASSERT_EQ(board(), "Ball 0 / Ball 0Enemy / Ball 0Enemy / Map 0 / Obstacle 0 / Obstacle 0 / Hole 0");

  // Ids of Ball 2, Map 1, Obstacle 1 and Hole 1, granted up front so that each slot offers to
  // equip and nothing has to be bought.
  for (int id : {3, 25, 11, 18}) store.api().GetInventory().push_back(id);
  // The expected boards build on each other: each row keeps the skins equipped by the rows before
  // it, so the order of the cases matters.
  const struct {
    int type;
    const char* item;
    const char* board;
  } cases[] = {
      {1, "Ball 2", "Ball 2 / Ball 2Enemy / Ball 2Enemy / Map 0 / Obstacle 0 / Obstacle 0 / Hole 0"},
      {3, "Map 1", "Ball 2 / Ball 2Enemy / Ball 2Enemy / Map 1 / Obstacle 0 / Obstacle 0 / Hole 0"},
      {4, "Obstacle 1", "Ball 2 / Ball 2Enemy / Ball 2Enemy / Map 1 / Obstacle 1 / Obstacle 1 / Hole 0"},
      {5, "Hole 1", "Ball 2 / Ball 2Enemy / Ball 2Enemy / Map 1 / Obstacle 1 / Obstacle 1 / Hole 1"},
  };
  for (const auto& c : cases) {
    Tab(c.type);
    ItemStore* slot = store.Slot(c.item);
    ASSERT_NE(slot, nullptr) << c.item;
    slot->equipBtn->onClick().Invoke();
    EXPECT_EQ(board(), c.board) << c.item;
    EXPECT_EQ(store.Slot(c.item)->look(), ItemStore::Look::Equipped) << "the list shows the new look";
  }
  // One selection event for each of the four taps, and none for a purchase, because equipping an
  // owned item is not a sale.
  EXPECT_EQ(Events("store_sellect_item"), 4u);
  EXPECT_EQ(Events("store_buy_item"), 0u);
}

}  // namespace
