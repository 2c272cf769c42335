/*
 * Covers three independent helpers: reading colours from hex text, moving single edges of a
 * stretched rectangle, and finding the largest sum of a run of neighbouring numbers. The rectangle
 * tests share a fixture that builds a canvas and an inset panel, and the run sums are checked from
 * a table of cases.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/debug/ColorHex.h"
#include "foundation/debug/RectTransformExtensions.h"
#include "foundation/debug/Test.h"

using engine::Color;
using engine::Vec2;

namespace {

TEST(ColorHexTest, ReadsHexNumbers) {
  EXPECT_EQ(ColorHex::HexToDec("FF"), 255);
  EXPECT_EQ(ColorHex::HexToDec("1a"), 26);
  EXPECT_EQ(ColorHex::HexToDec("00"), 0);
  // Text that is no hex number gives 0, so a caller can't tell it from "00".
  EXPECT_EQ(ColorHex::HexToDec("zz"), 0);
  EXPECT_FLOAT_EQ(ColorHex::HexToNormalizedFloat("80"), 128 / 255.0f);
}

TEST(ColorHexTest, AlphaComesFromTheFourthPairOnlyInAnEightCharacterText) {
  EXPECT_EQ(ColorHex::GetColorFromString("FF000080"), Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(ColorHex::GetColorFromString("FF0000"), Color(1, 0, 0, 1));
  EXPECT_EQ(ColorHex::GetColorFromString("00FF0080F"), Color(0, 1, 0, 1));  // 9 characters: opaque
  EXPECT_EQ(ColorHex::GetColorFromString("336699"), Color(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1));
}

class RectEdgeTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  // Member initializers run in declaration order: the engine must exist before the canvas, and the
  // canvas before the panel that is created under it.
  engine::GameObject* canvas = [this] {
    auto* o = engine.CreateObject("Canvas");
    o->AddComponent<engine::RectTransform>();
    o->AddComponent<engine::Canvas>();
    return o;
  }();
  // Stretched over the whole canvas with an off-centre pivot, inset 10 / 20 / 30 / 40.
  engine::RectTransform* rt = [this] {
    auto* r = engine.CreateObject("Panel", canvas)->AddComponent<engine::RectTransform>();
    // With the pivot away from the centre, a change of size moves the two sides by different
    // amounts, so a setter that ignored the pivot would shift the opposite edge too.
    r->Set({0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {0, 0});
    RectTransformExtensions::SetLeft(r, 10);
    RectTransformExtensions::SetRight(r, 20);
    RectTransformExtensions::SetTop(r, 30);
    RectTransformExtensions::SetBottom(r, 40);
    return r;
  }();
};

TEST_F(RectEdgeTest, EachSetterMovesOneEdgeOnly) {
  engine::Rect r = rt->WorldRect();
  EXPECT_FLOAT_EQ(r.xMin(), 10);
  EXPECT_FLOAT_EQ(r.xMax(), 1080 - 20);
  // Y grows upwards on the 1080 x 1920 canvas, so the top inset is taken from the height: 1920 -
  // 30 = 1890.
  EXPECT_FLOAT_EQ(r.yMax(), 1920 - 30);
  EXPECT_FLOAT_EQ(r.yMin(), 40);

  RectTransformExtensions::SetLeft(rt, 100);
  r = rt->WorldRect();
  EXPECT_FLOAT_EQ(r.xMin(), 100);
  EXPECT_FLOAT_EQ(r.xMax(), 1060);
  EXPECT_FLOAT_EQ(r.yMin(), 40);
  EXPECT_FLOAT_EQ(r.yMax(), 1890);
}

struct SubArrayCase {
  std::vector<int> nums;
  int best;
};

class MaxSubArrayTest : public ::testing::TestWithParam<SubArrayCase> {};

TEST_P(MaxSubArrayTest, FindsTheLargestRunSum) {
  // The leading :: is needed: inside a gtest fixture plain Test means the base class
  // testing::Test.
  EXPECT_EQ(::Test::MaxSubArray(GetParam().nums), GetParam().best);
}

// In the first case the best run is 4 - 1 + 2 + 1 = 6. With negative numbers alone the result is
// the largest of them, -1, since a run of a non-empty list holds at least one number.
INSTANTIATE_TEST_SUITE_P(Runs, MaxSubArrayTest,
                         ::testing::Values(SubArrayCase{{-2, 1, -3, 4, -1, 2, 1, -5, 4}, 6},
                                           SubArrayCase{{-3, -1, -2}, -1}, SubArrayCase{{5}, 5},
                                           SubArrayCase{{0, -1, 0}, 0}, SubArrayCase{{2, -1, 2}, 3},
                                           SubArrayCase{{}, 0},  // empty: 0, not a read past the end
                                           SubArrayCase{{INT_MAX, 1}, INT_MAX}));  // no overflow

}  // namespace
