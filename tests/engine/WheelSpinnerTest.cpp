#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/random/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WheelSpinner.h"

using namespace engine;

namespace {

class WheelSpinnerTest : public ::testing::Test {
 protected:
  Engine engine;
  Random random{7};
  WheelSpinner* wheel = nullptr;
  std::vector<std::string> ends;

  void Make(std::vector<WheelSpinner::Piece> pieces) {
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* o = engine.CreateObject("Wheel", canvas);
    o->SetActive(false);
    o->AddComponent<RectTransform>()->SetSizeDelta({800, 800});
    wheel = o->AddComponent<WheelSpinner>();
    wheel->pieces = std::move(pieces);
    wheel->random = &random;
    wheel->SetOnSpinEnd([this](const WheelSpinner::Piece& p) { ends.push_back(p.label); });
    o->SetActive(true);
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 100 + 0.5); ++i) engine.Step(10000);
  }
  static std::vector<WheelSpinner::Piece> Labels(const std::vector<std::pair<std::string, float>>& weights) {
    std::vector<WheelSpinner::Piece> out;
    for (auto& [label, weight] : weights) out.push_back({"", label, 0, weight, Color::White()});
    return out;
  }
};

TEST_F(WheelSpinnerTest, EverySpinStopsWithTheDrawnPieceUnderThePointerAndHandsItOver) {
  Make(Labels({{"A", 1}, {"B", 2}, {"C", 1}, {"D", 3}, {"E", 1}}));
  for (int spin = 0; spin < 12; ++spin) {
    ASSERT_TRUE(wheel->Spin()) << spin;
    Seconds(wheel->spinSeconds);
    ASSERT_FALSE(wheel->spinning());
    ASSERT_EQ(wheel->PieceAtPointer(), wheel->lastPiece()) << spin;
    ASSERT_EQ(ends.size(), static_cast<size_t>(spin + 1));
    EXPECT_EQ(ends.back(), wheel->pieces[static_cast<size_t>(wheel->lastPiece())].label);
  }
}

TEST_F(WheelSpinnerTest, TheDiscTurnsClockwiseForTheWholeSpinAndAStartedSpinRefusesAnother) {
  Make(Labels({{"A", 1}, {"B", 1}, {"C", 1}}));
  ASSERT_TRUE(wheel->Spin());
  float last = wheel->rotation();
  for (int i = 0; i < 399; ++i) {
    engine.Step(10000);
    EXPECT_LE(wheel->rotation(), last) << "frame " << i;
    last = wheel->rotation();
    EXPECT_FALSE(wheel->Spin()) << "a turning wheel takes no new spin";
  }
  EXPECT_LT(last, -360.0f * wheel->fullTurns) << "whole turns before the stop";
  EXPECT_TRUE(ends.empty()) << "the spin ends in its last frame, not before";
  engine.Step(10000);
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(WheelSpinnerTest, WeightsDecideTheDrawAndAWheelWithNothingToDrawDoesNotTurn) {
  Make(Labels({{"Never", 0}, {"Often", 5}, {"Negative", -1}, {"Top", 1}}));
  int top = 0;
  for (int spin = 0; spin < 20; ++spin) {
    ASSERT_TRUE(wheel->Spin());
    Seconds(wheel->spinSeconds);
    EXPECT_NE(ends.back(), "Never");
    EXPECT_NE(ends.back(), "Negative");
    top += ends.back() == "Top";
  }
  EXPECT_LT(top, 10) << "one weight in six";

  // The top of the draw's range falls on the last piece that can be drawn.
  Random highest([] { return 0xFFFFFFFFu; });
  wheel->random = &highest;
  ASSERT_TRUE(wheel->Spin());
  Seconds(wheel->spinSeconds);
  EXPECT_EQ(ends.back(), "Top");

  wheel->pieces = Labels({{"None", 0}});
  wheel->Build();
  EXPECT_FALSE(wheel->Spin());
  wheel->pieces.clear();
  wheel->Build();
  EXPECT_FALSE(wheel->Spin());
  EXPECT_EQ(wheel->PieceAtPointer(), -1);
}

TEST_F(WheelSpinnerTest, EachPieceIsAnEqualSliceClockwiseFromTheTopWithItsLabel) {
  Make(Labels({{"A", 1}, {"B", 9}, {"C", 1}, {"D", 1}}));
  GameObject* disc = wheel->disc();
  ASSERT_NE(disc, nullptr);
  std::vector<float> turns;
  std::vector<std::string> labels;
  for (GameObject* child : disc->children()) {
    if (auto* slice = child->GetComponent<Image>()) {
      EXPECT_FLOAT_EQ(slice->fillAmount(), 0.25f) << "weights do not size the slices";
      turns.push_back(child->transform().localRotation());
    } else if (GameObject* label = child->FindChild("Label")) {
      labels.push_back(label->GetComponent<Text>()->text());
    }
  }
  EXPECT_EQ(turns, (std::vector<float>{0, -90, -180, -270}));
  EXPECT_EQ(labels, (std::vector<std::string>{"A", "B", "C", "D"}));
  // Turned a quarter clockwise, the first slice has passed and the last one stands at the top.
  wheel->SetRotation(-80);
  EXPECT_EQ(wheel->PieceAtPointer(), 3);
  wheel->SetRotation(100);
  EXPECT_EQ(wheel->PieceAtPointer(), 1);

  wheel->Build();  // a rebuild replaces the disc
  engine.Step(10000);
  int discs = 0;
  for (GameObject* child : wheel->gameObject()->children()) discs += child->name() == "Disc";
  EXPECT_EQ(discs, 1);
}

}  // namespace
