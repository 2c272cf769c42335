/*
 * Runs PrizeGrantRules against a player's data in a temporary directory and checks the values read
 * back, the events raised and the text stored. Each fixture test builds a fresh world, so the
 * starting items, tasks and chests are the same every time. Calls on a grant object change the
 * data at once, but the count of commits is read after that object's scope has closed. The last
 * test runs without the fixture, and so without a controller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/player/DataAPIController.h"
#include "gamedata/rules/PrizeGrantRules.h"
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

class PrizeGrantRulesTest : public ::testing::Test {
 protected:
  PrizeGrantRulesTest() { api.InitData(); }

  // The search result is dereferenced unchecked, so the id must exist in the world's item table.
  const ItemConfigRecord& Item(int id) { return *world.config->itemConfig->GetRecordByKeySearch(id); }
  // The stored progress of the first-run task of the kind (one task a kind, goal 1 for kinds 3 and 5).
  int Progress(int kind) { return player_test::ProgressOfKind(api.getCurrentTaskDaily(), kind); }

  // Order matters: the world is built from the directory's path and api is bound to the world's
  // controller. The constructor body calls InitData once all three exist.
  TempDir dir;
  PlayerWorld world{dir.path()};
  DataAPIController& api = *world.api;
};

TEST_F(PrizeGrantRulesTest, APieceItsBadgeAndItsTasksAreStoredInTheirOrderInOneCommit) {
  UpdateOrder order;
  DataEvents events;
  const uint32_t before = CommitCount(dir.path());
  {
    // The inner block ends the grant's lifetime before the commits are counted; the three calls
    // together may add just one.
    PrizeGrantRules grant;
    EXPECT_EQ(grant.GrantPiece(), "Beach");
    grant.MarkPuzzleBadge();
    grant.AdvanceTasks(DailyTaskType::PuzzlePieces);
  }
  EXPECT_EQ(CommitCount(dir.path()), before + 1);
  EXPECT_EQ(order.names, (std::vector<std::string>{"pieces", "badge", "tasks", "tasks", "tasks", "tasks", "tasks"}));
  EXPECT_TRUE(api.GetBadge(3));
  EXPECT_EQ(Progress(3), 1);
  EXPECT_EQ(events.tasksLit, 1) << "the capping form lights the task dot";
}

TEST_F(PrizeGrantRulesTest, WithEveryPuzzleCompleteNoPieceIsGrantedOrStored) {
  for (const char* name : {"Beach", "Castle"}) {
    // This is a copy, so the changes reach the player's data only through UpdateArchieve.
    PuzzleArchive record = *api.GetArchieve(name);
    record.pieces.assign(record.pieces.size(), true);
    record.fullCollect = true;
    api.UpdateArchieve(name, record);
  }
  // Created after the setup writes, so an empty list speaks for GrantPiece alone.
  UpdateOrder order;
  PrizeGrantRules grant;
  EXPECT_EQ(grant.GrantPiece(), std::nullopt);
  EXPECT_TRUE(order.names.empty());
}

TEST_F(PrizeGrantRulesTest, AnItemJoinsTheOwnedListAdvancesItsTasksAndIsSaved) {
  DataEvents events;
  // The temporary grant is destroyed at the end of this statement, so the stored text can be
  // checked below.
  PrizeGrantRules().GrantItem(Item(3));
  EXPECT_EQ(api.GetInventory(), (std::vector<int>{1, 10, 17, 24, 3}));
  EXPECT_EQ(Progress(5), 1);
  EXPECT_EQ(events.tasksLit, 1);
  EXPECT_NE(world.Stored().find(R"("itemInBag":[1,10,17,24,3])"), std::string::npos);
  PrizeGrantRules().GrantItem(Item(2));
  EXPECT_EQ(Progress(5), 1) << "held at its goal";
  EXPECT_EQ(events.tasksLit, 2) << "unclaimed at its goal: the dot again";
}

TEST_F(PrizeGrantRulesTest, AnItemIsSavedWithNoTaskListStored) {
  // With an empty task list there is nothing to advance, yet the item must still reach the disk.
  api.UpdateCurrentTaskDaily({});
  PrizeGrantRules().GrantItem(Item(3));
  EXPECT_NE(world.Stored().find(R"("itemInBag":[1,10,17,24,3])"), std::string::npos) << world.Stored();
}

TEST_F(PrizeGrantRulesTest, CoinsAndTheClaimedChestWithTheirEvents) {
  DataEvents events;
  {
    PrizeGrantRules chest;
    chest.GrantCoins(31);
    chest.MarkChestClaimed(2);
  }
  EXPECT_EQ(events.stores, (std::vector<int>{31}));
  EXPECT_EQ(api.GetGold(), 31);
  EXPECT_FALSE(api.GetBoxDaily(1));
  EXPECT_TRUE(api.GetBoxDaily(2));
  EXPECT_NE(world.Stored().find(R"("box":{"1":false,"2":true,"3":false})"), std::string::npos) << world.Stored();
}

TEST(PrizeGrantNoDataTest, WithNoPlayerDataNothingIsGranted) {
  // The calls below rely on a null instance, so the test stops here if a controller is still
  // alive.
  ASSERT_EQ(DataAPIController::Instance(), nullptr);
  PrizeGrantRules grant;
  EXPECT_EQ(grant.GrantPiece(), std::nullopt);
  grant.MarkPuzzleBadge();
  grant.AdvanceTasks(DailyTaskType::ItemsObtained);
  grant.GrantItem(ItemConfigRecord{});
  grant.GrantCoins(5);
  grant.MarkChestClaimed(1);
}

}  // namespace
