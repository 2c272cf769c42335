/*
 * Checks the static rules behind the daily chests: how many coins a draw is worth, which prize
 * each draw of a chest gives, and which item row is handed out. Draws gives the number of prizes
 * of a chest and PrizeOf describes one of them by a zero-based index, empty when the chest or
 * index does not exist. FirstUnowned then searches an item table, built here from text, for a row
 * that passes a filter and is not owned yet.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gamedata/rules/ChestPrizeRules.h"
#include "gamedata/support/DesignTexts.h"
#include "gamedata/tables/ItemConfig.h"
#include "gamedata/tables/ItemConfigRecord.h"

using Kind = ChestPrizeRules::Kind;

namespace {

TEST(ChestPrizeRulesTest, CoinAmountsFollowTheLevelTheFactorAndTheDraw) {
  struct Case {
    int level;
    float f, r;
    int coins;
  };
  // The factor moves both ends of the range and keeps its width: at level 1 it runs 31 to 61 for
  // 1.0, 34 to 64 for 1.1 and 37 to 67 for 1.2. Level 0 gives 1 coin whatever the draw.
  const Case cases[] = {
      {0, 1.0f, 0, 1},   {0, 1.2f, 1, 1},   {1, 1.0f, 0, 31},  {1, 1.0f, 1, 61},  {1, 1.1f, 0, 34},
      {1, 1.1f, 1, 64},  {1, 1.2f, 0, 37},  {1, 1.2f, 1, 67},  {3, 1.1f, 0, 67},  {3, 1.1f, 1, 127},
      {9, 1.0f, 0, 101}, {9, 1.0f, 1, 200},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChestPrizeRules::Coins(c.level, c.f, c.r), c.coins) << "level " << c.level << " f " << c.f << " r " << c.r;
}

TEST(ChestPrizeRulesTest, ThePrizeTableGivesEachChestItsKindsAndFactors) {
  EXPECT_EQ(ChestPrizeRules::Draws(1), 2);
  EXPECT_EQ(ChestPrizeRules::Draws(2), 3);
  EXPECT_EQ(ChestPrizeRules::Draws(3), 5);
  EXPECT_EQ(ChestPrizeRules::Draws(0), 0);
  EXPECT_EQ(ChestPrizeRules::Draws(4), 0);
  EXPECT_FALSE(ChestPrizeRules::PrizeOf(4, 0)) << "any other chest grants nothing";
  EXPECT_FALSE(ChestPrizeRules::PrizeOf(1, 2)) << "chest 1 has no item column";

  struct Case {
    int chest, draw;
    Kind kind;
    float factor, fallback;
    int type;
    const char* method;
  };
  // There is one row for each valid index, 2 + 3 + 5 = 10 in all. The 0 and "" of coin and piece
  // rows are fillers that the loop does not compare.
  const Case cases[] = {
      {1, 0, Kind::Coins, 1.0f, 1.0f, 0, ""},       {1, 1, Kind::Piece, 1.0f, 1.0f, 0, ""},
      {2, 0, Kind::Coins, 1.1f, 1.1f, 0, ""},       {2, 1, Kind::Piece, 1.1f, 1.1f, 0, ""},
      {2, 2, Kind::Item, 1.1f, 1.1f, 4, "Box 2"},   {3, 0, Kind::Coins, 1.2f, 1.2f, 0, ""},
      {3, 1, Kind::Piece, 1.1f, 1.1f, 0, ""},       {3, 2, Kind::Item, 1.1f, 1.1f, 4, "Box 3"},
      {3, 3, Kind::Item, 1.1f, 1.1f, 1, "Box 3"},   {3, 4, Kind::Item, 1.1f, 1.1f, 5, "Box 3"},
  };
  for (const Case& c : cases) {
    auto prize = ChestPrizeRules::PrizeOf(c.chest, c.draw);
    ASSERT_TRUE(prize) << c.chest << "/" << c.draw;
    EXPECT_EQ(prize->kind, c.kind) << c.chest << "/" << c.draw;
    EXPECT_EQ(prize->factor, c.factor) << c.chest << "/" << c.draw;
    EXPECT_EQ(prize->fallbackFactor, c.fallback) << "chest 3 falls back to 1.1, not 1.2";
    if (c.kind == Kind::Item) {
      EXPECT_EQ(prize->itemType, c.type) << c.chest << "/" << c.draw;
      EXPECT_EQ(prize->method, c.method) << c.chest << "/" << c.draw;
    }
  }
}

TEST(ChestPrizeRulesTest, TheFirstUnownedMatchingRowIsPickedInIdOrder) {
  // The rows are out of id order on purpose: 30 stands first in the text, and 2 has the lowest id
  // but fails the filter, so 12 must win.
  auto table = player_test::MakeTable<ItemConfig>(
      "id\tname\tprice\ttype\tmethod\n"
      "30\tBall 9\t0\t1\tBox 3\n"
      "12\tObstacle 5\t0\t4\tBox 2\n"
      "14\tObstacle 6\t0\t4\tBox 2\n"
      "2\tBall 1\t0\t1\tCoin\n");
  auto box2 = [](const ItemConfigRecord& r) { return r.Method() == "Box 2"; };
  const ItemConfigRecord* first = ChestPrizeRules::FirstUnowned(table.get(), {1}, box2);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Id(), 12);
  const ItemConfigRecord* next = ChestPrizeRules::FirstUnowned(table.get(), {12}, box2);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Id(), 14);
  EXPECT_EQ(ChestPrizeRules::FirstUnowned(table.get(), {12, 14}, box2), nullptr) << "all owned";
  EXPECT_EQ(ChestPrizeRules::FirstUnowned(nullptr, {}, box2), nullptr);
}

}  // namespace
