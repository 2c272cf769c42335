/*
 * Checks how a random draw selects a prize key, how many coins a level is worth, and which item
 * type a key stands for. The draws are built so that the scaled value lands exactly on a
 * threshold, where a rounding error would change the prize.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gamedata/rules/SpinPrice.h"
#include "gamedata/rules/SpinPrizeRules.h"

namespace {

// A draw value whose single-precision r = value x 100 is exactly target.
float ValueFor(float target) {
  float v = target / 100.0f;
  // Dividing and multiplying again can miss the target by a rounding step, so v moves one
  // representable float at a time toward it. The loop gives up after 64 steps, and the caller
  // asserts the product before using it.
  for (int i = 0; i < 64 && v * 100.0f != target; ++i)
    v = std::nextafter(v, v * 100.0f < target ? 2.0f : -1.0f);
  return v;
}

TEST(SpinPrizeRulesTest, TheFirstThresholdAboveTheDrawWinsAndTheTopDrawGivesTheLastKey) {
  // A draw equal to a threshold belongs to the next key: 69.99 is Coin but 70 is Puzzle. At 100 no
  // threshold lies above the draw, so the last key, Map, is given.
  const struct {
    float r;
    const char* key;
  } cases[] = {{0, "Coin"},        {69.99f, "Coin"},     {70, "Puzzle"}, {82.99f, "Puzzle"}, {83, "Ball"},
               {88, "Obstacle"},   {93, "Hole"},         {98, "Map"},    {100, "Map"}};
  for (const auto& c : cases) {
    const float value = ValueFor(c.r);
    ASSERT_EQ(value * 100.0f, c.r);
    EXPECT_EQ(SpinPrizeRules::KeyFor(value), c.key) << c.r;
  }
}

TEST(SpinPrizeRulesTest, PrizeCoinsScaleWithTheLevelWithoutAMinimum) {
  // With the factor 4 the rows fit 40 x log2(level + 1), rounded: level 2 gives 63.4, so 63. Level
  // 0 gives 0, unlike the spin price, which starts at 100.
  const struct {
    int level;
    int coins;
  } cases[] = {{0, 0}, {1, 40}, {2, 63}, {3, 80}, {9, 133}, {99, 266}};
  for (const auto& c : cases) EXPECT_EQ(SpinPrice::LevelCoins(c.level, 4.0f), c.coins) << c.level;
  EXPECT_EQ(SpinPrice::ComputeSpinPrice(9), 266);
}

TEST(SpinPrizeRulesTest, ItemKeysNameTheirItemTypes) {
  EXPECT_EQ(SpinPrizeRules::ItemTypeOf("Ball"), 1);
  EXPECT_EQ(SpinPrizeRules::ItemTypeOf("Obstacle"), 4);
  EXPECT_EQ(SpinPrizeRules::ItemTypeOf("Hole"), 5);
  EXPECT_EQ(SpinPrizeRules::ItemTypeOf("Map"), 3);
  // A puzzle is not an item, so its key gives 0, which is no type in use by the item keys above.
  EXPECT_EQ(SpinPrizeRules::ItemTypeOf("Puzzle"), 0);
}

}  // namespace
