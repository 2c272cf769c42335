/*
 * Checks the machine's price, its coin prize, the prize for each drawn value and the payment.
 * Price, coins and draw are static calls that read the stored level and the owned items, so the
 * tests set those first and then ask. Paying needs an object, whose lifetime can overlap that of a
 * PrizeGrantRules so that payment and prize are saved together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/player/DataAPIController.h"
#include "gamedata/rules/PrizeGrantRules.h"
#include "gamedata/rules/PrizeMachineRules.h"
#include "gamedata/tables/ItemConfigRecord.h"
#include "support/DataEvents.h"
#include "support/PlayerWorld.h"
#include "support/UpdateOrder.h"

using player_test::CommitCount;
using player_test::PlayerWorld;
using player_test::TableTexts;
using player_test::TempDir;
using Kind = PrizeMachineRules::Kind;

namespace {

// The default items and, for the machine, "Spin" rows of balls (ids 3 and 5) and of holes (id 20,
// owned from the start below), none of obstacles or themes.
TableTexts SpinItems() {
  TableTexts texts;
  // Row 4 sits between the two "Spin" balls but has another method, so a draw that moves from 3 to
  // 5 proves that the method is checked as well as the type.
  texts.item =
      "id\tname\tprice\ttype\tmethod\n"
      "1\tBall 0\t0\t1\tCoin\n"
      "2\tBall 1\t300\t1\tCoin\n"
      "3\tBall 2\t500\t1\tSpin\n"
      "4\tBall 3\t500\t1\tBox 2\n"
      "5\tBall 4\t500\t1\tSpin\n"
      "10\tObstacle 0\t0\t4\tCoin\n"
      "11\tObstacle 1\t300\t4\tCoin\n"
      "17\tHole 0\t0\t5\tCoin\n"
      "20\tHole 3\t0\t5\tSpin\n"
      "24\tMap 0\t0\t3\tCoin\n";
  return texts;
}

class PrizeMachineRulesTest : public ::testing::Test {
 protected:
  PrizeMachineRulesTest() {
    api.InitData();
    // GetInventory hands out the live list, so the push changes it in place and UpdateInventory
    // then stores it. The owned ids become 1, 10, 17, 24, 20.
    api.GetInventory().push_back(20);
    api.UpdateInventory(api.GetInventory());
  }
  // NextLevel is given the index before the wanted one, so index 0 passes -1.
  void StoreLevel(int index) { api.NextLevel(index - 1); }

  TempDir dir;
  PlayerWorld world{dir.path(), SpinItems()};
  DataAPIController& api = *world.api;
};

TEST_F(PrizeMachineRulesTest, ThePriceAndTheCoinPrizeFollowTheStoredLevel) {
  struct Case {
    int level, price, coins;
  };
  // The expected numbers fit 100 + 50 * log2(index + 1) for the price and 40 * log2(index + 1) for
  // the coins, rounded to the nearest whole number. Index 9 gives 266.1 and 132.9, hence 266 and
  // 133.
  for (const Case c : {Case{0, 100, 0}, Case{1, 150, 40}, Case{3, 200, 80}, Case{9, 266, 133}, Case{99, 432, 266}}) {
    StoreLevel(c.level);
    EXPECT_EQ(PrizeMachineRules::Price(), c.price) << "level index " << c.level;
    EXPECT_EQ(PrizeMachineRules::PrizeCoins(), c.coins) << "level index " << c.level;
  }
}

TEST_F(PrizeMachineRulesTest, TheBalanceMustReachThePrice) {
  api.AddGold(99);
  EXPECT_FALSE(PrizeMachineRules::Affordable(100));
  api.AddGold(1);
  EXPECT_TRUE(PrizeMachineRules::Affordable(100)) << "a balance equal to the price plays";
  PrizeMachineRules play;
  play.Pay(100);
  EXPECT_EQ(api.GetGold(), 0);
}

// The pairs 0.6999 / 0.70 and 0.8299 / 0.83 pin the bounds: a value exactly on a bound takes the
// higher prize. The top value 1.0 is a valid draw too.
TEST_F(PrizeMachineRulesTest, EachDrawGivesItsPrizeAndAnItemTypeWithNothingLeftGivesCoins) {
  struct Case {
    float value;
    Kind kind;
    int item;  // the id granted, for an item
  };
  // Balls: the lowest-id "Spin" row not owned, never the rows sold otherwise. Obstacles and themes
  // have no "Spin" row and holes only an owned one: coins instead.
  for (const Case c : {Case{0.0f, Kind::Coins, 0}, Case{0.6999f, Kind::Coins, 0}, Case{0.70f, Kind::Piece, 0},
                       Case{0.8299f, Kind::Piece, 0}, Case{0.83f, Kind::Item, 3}, Case{0.88f, Kind::Coins, 0},
                       Case{0.93f, Kind::Coins, 0}, Case{0.98f, Kind::Coins, 0}, Case{1.0f, Kind::Coins, 0}}) {
    const PrizeMachineRules::Prize prize = PrizeMachineRules::PrizeFor(c.value);
    EXPECT_EQ(prize.kind, c.kind) << c.value;
    // A prize without an item has a null pointer, read here as id 0 to match the table.
    EXPECT_EQ(prize.item ? prize.item->Id() : 0, c.item) << c.value;
  }
  // No update call is needed: the draw reads the same list that this push changes.
  api.GetInventory().push_back(3);
  EXPECT_EQ(PrizeMachineRules::PrizeFor(0.85f).item->Id(), 5) << "the next ball sold by the machine";
  api.GetInventory().push_back(5);
  EXPECT_EQ(PrizeMachineRules::PrizeFor(0.85f).kind, Kind::Coins) << "every ball of the machine owned";
}

TEST_F(PrizeMachineRulesTest, ThePaymentAndThePrizeOfAPlayAreOneCommit) {
  // Paid in before the recorder and the baselines are set up, so the single "gold" entry below is
  // the payment.
  api.AddGold(500);
  player_test::UpdateOrder order;
  const uint32_t before = CommitCount(dir.path());
  const std::string stored = world.Stored();
  {
    // Both objects live until the end of the block, so the file must still be unchanged inside it
    // and gain one commit after it.
    PrizeMachineRules play;
    play.Pay(PrizeMachineRules::Price());
    PrizeGrantRules grant;
    grant.GrantItem(*PrizeMachineRules::PrizeFor(0.85f).item);
    EXPECT_EQ(world.Stored(), stored) << "nothing on disk before the play is done";
  }
  EXPECT_EQ(CommitCount(dir.path()), before + 1);
  EXPECT_EQ(order.names, (std::vector<std::string>{"gold", "tasks", "tasks", "tasks", "tasks", "tasks", "owned"}));
  // The price at the starting level is 100, so 500 becomes 400, and ball 3 is appended after the
  // hole 20.
  EXPECT_NE(world.Stored().find(R"("gold":400,"itemInBag":[1,10,17,24,20,3],)"), std::string::npos)
      << world.Stored();
}

TEST(PrizeMachineNoDataTest, WithNoPlayerDataAPlayIsNotAffordableAndPaysNothing) {
  ASSERT_EQ(DataAPIController::Instance(), nullptr);
  EXPECT_EQ(PrizeMachineRules::Price(), 100);
  // A price of 0 shows that missing data is refused outright; a balance taken as 0 would have
  // reached it.
  EXPECT_FALSE(PrizeMachineRules::Affordable(0));
  // With player data this same value draws a ball.
  EXPECT_EQ(PrizeMachineRules::PrizeFor(0.85f).kind, Kind::Coins);
  PrizeMachineRules play;
  play.Pay(100);
}

}  // namespace
