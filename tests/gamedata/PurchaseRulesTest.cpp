/*
 * Checks how an item purchase changes the player's stored data, from the price check through the
 * owned list, coins, task progress and equipped skin. The fixture builds a temporary player world
 * with 1000 coins, and Buy runs the purchase steps in their fixed order on it. The tests then read
 * the result back through the API, the recorded events and the stored document. Two tests stand
 * outside the fixture: one needs an extra item row, the other needs no player data at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/player/DataAPIController.h"
#include "gamedata/rules/PurchaseRules.h"
#include "gamedata/tables/ConfigManager.h"
#include "gamedata/tables/ItemConfigRecord.h"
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

class PurchaseRulesTest : public ::testing::Test {
 protected:
  // The 1000 coins cover two purchases at 300. InitData comes first so that the coins are added to
  // the data it sets up.
  PurchaseRulesTest() {
    api.InitData();
    api.AddGold(1000);
  }

  // The lookup result is dereferenced unchecked, so id must be a row of the item table in
  // TableTexts.
  const ItemConfigRecord& Item(int id) { return *world.config->itemConfig->GetRecordByKeySearch(id); }
  // The stored progress of the first-run task "Get 1 item" (kind 5, goal 1).
  int ItemsObtained() { return player_test::ProgressOfKind(api.getCurrentTaskDaily(), 5); }

  // A purchase as the store's slot makes it: the price check, the owned list (saved), the coins, the
  // task step and the equip.
  bool Buy(const ItemConfigRecord& item) {
    // Refuses before a PurchaseRules object exists, so a refused purchase changes nothing.
    if (!PurchaseRules::Affordable(item)) return false;
    PurchaseRules purchase(item);
    purchase.AddToOwned();
    purchase.SaveOwned();
    purchase.Pay();
    purchase.AdvanceTasks();
    // Equip runs while purchase is still in scope, and the first test expects the skin in the same
    // single commit as the other steps.
    PurchaseRules::Equip(item);
    return true;
  }

  // Declaration order matters: world opens its store in dir and api refers into world. Destruction
  // runs in reverse, so the folder is removed after the world that writes to it.
  TempDir dir;
  PlayerWorld world{dir.path()};
  DataAPIController& api = *world.api;
};

TEST_F(PurchaseRulesTest, APurchaseSavesTheOwnedListBeforeThePaymentAllInOneCommit) {
  // Both recorders start after the fixture's own setup, so they hold nothing but the purchase's
  // updates.
  UpdateOrder order;
  DataEvents events;
  const uint32_t before = CommitCount(dir.path());
  ASSERT_TRUE(Buy(Item(2)));
  EXPECT_EQ(CommitCount(dir.path()), before + 1) << "item, coins, tasks and skin together";
  EXPECT_EQ(order.names, (std::vector<std::string>{"owned", "gold", "tasks", "tasks", "tasks", "tasks", "tasks",
                                                   "skin"}));
  // The four ids before 2 are the items priced 0 in the table; a bought item is appended at the
  // end.
  EXPECT_EQ(api.GetInventory(), (std::vector<int>{1, 10, 17, 24, 2}));
  EXPECT_EQ(events.stores, (std::vector<int>{700}));
  EXPECT_EQ(api.GetSkin("Ball"), "Ball 1");
  EXPECT_EQ(ItemsObtained(), 1);
  EXPECT_EQ(events.tasksLit, 0) << "the plain form leaves the task dot alone";
  EXPECT_NE(world.Stored().find(R"("gold":700,"itemInBag":[1,10,17,24,2],)"), std::string::npos)
      << world.Stored();
}

TEST_F(PurchaseRulesTest, TheBalanceMustReachThePrice) {
  struct Case {
    int balance;
    bool affordable;
  };
  for (const Case c : {Case{299, false}, Case{300, true}, Case{301, true}, Case{0, false}}) {
    // Taking away the whole balance first makes the next call set it exactly, whatever the
    // previous case left.
    api.AddGold(-api.GetGold());
    api.AddGold(c.balance);
    EXPECT_EQ(PurchaseRules::Affordable(Item(2)), c.affordable) << c.balance;
  }
  api.AddGold(-api.GetGold());
  api.AddGold(300);
  ASSERT_TRUE(Buy(Item(2)));
  EXPECT_EQ(api.GetGold(), 0) << "a balance equal to the price leaves 0";
}

TEST_F(PurchaseRulesTest, AnItemJoinsTheOwnedListOnce) {
  EXPECT_FALSE(PurchaseRules::Owns(Item(2)));
  EXPECT_TRUE(PurchaseRules::Owns(Item(1)));
  PurchaseRules purchase(Item(2));
  EXPECT_TRUE(purchase.AddToOwned());
  // The second call on the same object returns false and adds no duplicate, as the list below
  // shows.
  EXPECT_FALSE(purchase.AddToOwned()) << "owned already: nothing to report";
  EXPECT_EQ(api.GetInventory(), (std::vector<int>{1, 10, 17, 24, 2}));
  EXPECT_TRUE(PurchaseRules::Owns(Item(2)));
}

TEST_F(PurchaseRulesTest, AnItemsTaskAtItsGoalStaysThere) {
  ASSERT_TRUE(Buy(Item(2)));
  // Created after the first purchase, so it hears the second one alone. That one is affordable:
  // 1000 - 300 leaves 700, and item 11 costs 300.
  DataEvents events;
  ASSERT_TRUE(Buy(Item(11)));
  EXPECT_EQ(ItemsObtained(), 1);
  EXPECT_EQ(events.tasksLit, 0);
}

TEST_F(PurchaseRulesTest, EquippingStoresTheItemUnderItsTypesCategory) {
  struct Case {
    int id;
    const char* category;
    const char* name;
  };
  // None of these items has been bought here, so equipping does not depend on ownership. The
  // categories come from the item type table: type 1 is Ball, 3 Map, 4 Obstacle and 5 Hole.
  for (const Case c : {Case{2, "Ball", "Ball 1"}, Case{25, "Map", "Map 1"}, Case{11, "Obstacle", "Obstacle 1"},
                       Case{18, "Hole", "Hole 1"}}) {
    EXPECT_EQ(PurchaseRules::CategoryOf(Item(c.id)), c.category);
    PurchaseRules::Equip(Item(c.id));
    EXPECT_EQ(api.GetSkin(c.category), c.name);
  }
  EXPECT_NE(world.Stored().find(R"("skin":{"Ball":"Ball 1","Map":"Map 1","Obstacle":"Obstacle 1","Hole":"Hole 1"})"),
            std::string::npos)
      << world.Stored();
}

TEST(PurchaseCategoryTest, AnItemOfATypeTheTableLacksHasNoCategory) {
  TempDir dir;
  player_test::TableTexts texts;
  // Type 2 is absent from the item type table, which holds 1, 3, 4 and 5.
  texts.item += "40\tTrail 1\t100\t2\tCoin\n";
  PlayerWorld world(dir.path(), texts);
  const ItemConfigRecord& trail = *world.config->itemConfig->GetRecordByKeySearch(40);
  EXPECT_EQ(PurchaseRules::CategoryOf(trail), "");
}

TEST(PurchaseNoDataTest, WithNoPlayerDataNothingIsOwnedOrPaidForAndNothingFails) {
  // The test builds no PlayerWorld, and this stops it at once if a controller from elsewhere is
  // still registered.
  ASSERT_EQ(DataAPIController::Instance(), nullptr);
  ItemConfigRecord item;
  EXPECT_FALSE(PurchaseRules::Owns(item));
  EXPECT_FALSE(PurchaseRules::Affordable(item));
  PurchaseRules purchase(item);
  EXPECT_FALSE(purchase.AddToOwned());
  // These calls return nothing to compare; the check is that they complete without player data.
  purchase.SaveOwned();
  purchase.Pay();
  purchase.AdvanceTasks();
  PurchaseRules::Equip(item);
}

}  // namespace
