/*
 * Checks a stage progress bar: SetUpStageNode sizes the bar and shows a marker per stage, and
 * SetCurrentNode sets the markers' looks and the target in proValue, which the slider approaches
 * as frames are stepped. The fixture wires five markers by hand, so the tests can read looks,
 * positions and slider values directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "gameplay/hud/StageNode.h"
#include "gameplay/hud/StageUI.h"

using engine::GameObject;

namespace {

constexpr int64_t kFrame = 10000;  // 0.01 s
constexpr int kMarkers = 5;

// A marker's look: ahead, current or passed.
enum class Look { Ahead, Current, Passed, Broken };

class StageUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* root = engine.CreateObject("StageUI");
    // Stays inactive until the progress bar and all markers are assigned, so activation sees a
    // complete set-up.
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>();
    bar = root->AddComponent<StageUI>();
    GameObject* track = engine.CreateObject("Progress", root);
    barRect = track->AddComponent<engine::RectTransform>();
    slider = track->AddComponent<engine::Slider>();
    bar->progress = barRect->ref<engine::RectTransform>();
    for (int i = 0; i < kMarkers; ++i) {
      GameObject* marker = engine.CreateObject("Marker", root);
      auto* node = marker->AddComponent<StageNode>();
      node->unCheck = engine.CreateObject("UnCheck", marker)->ref();
      node->current = engine.CreateObject("Current", marker)->ref();
      node->finish = engine.CreateObject("Finish", marker)->ref();
      // markers, nodes and bar->stageNode are filled in the same pass, so one index means the same
      // marker in all three.
      markers.push_back(marker);
      nodes.push_back(node);
      bar->stageNode.push_back(marker->AddComponent<engine::RectTransform>()->ref<engine::RectTransform>());
    }
    root->SetActive(true);
  }
  Look LookOf(int i) const {
    const StageNode* n = nodes[static_cast<size_t>(i)];
    // Adds the three flags as 0 or 1; a valid marker gives exactly 1.
    int shown = n->unCheck->activeSelf() + n->current->activeSelf() + n->finish->activeSelf();
    if (shown != 1) return Look::Broken;
    if (n->unCheck->activeSelf()) return Look::Ahead;
    return n->current->activeSelf() ? Look::Current : Look::Passed;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }

  engine::Engine engine;
  StageUI* bar = nullptr;
  engine::RectTransform* barRect = nullptr;
  engine::Slider* slider = nullptr;
  std::vector<GameObject*> markers;
  std::vector<StageNode*> nodes;
};

struct WidthCase {
  int stages;
  float width;
};

class StageUIWidthTest : public StageUITest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(StageUIWidthTest, TheBarIsAHundredUnitsPerStageAfterTheFirst) {
  const WidthCase c = GetParam();
  bar->SetUpStageNode(c.stages);
  EXPECT_FLOAT_EQ(barRect->sizeDelta().x, c.width);
  EXPECT_FLOAT_EQ(barRect->sizeDelta().y, StageUI::kBarHeight);
  // The slider's range equals the bar's width, so its value is in the same units as the marker
  // positions.
  EXPECT_FLOAT_EQ(slider->maxValue(), c.width);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  for (int i = 0; i < kMarkers; ++i) {
    // Markers beyond the stage count are hidden, and their look and position are left unchecked.
    // With 4 stages the bar is 300 wide and the markers stand at -150, -50, 50 and 150.
    EXPECT_EQ(markers[static_cast<size_t>(i)]->activeSelf(), i < c.stages) << "marker " << i;
    if (i < c.stages) {
      EXPECT_EQ(LookOf(i), Look::Ahead) << "marker " << i;
      // Centred along the bar, 100 units apart.
      EXPECT_FLOAT_EQ(bar->stageNode[static_cast<size_t>(i)]->anchoredPosition().x, i * 100.0f - c.width / 2);
    }
  }
}

// The width is (stages - 1) * 100, so a single stage gives a bar of width 0 with its marker at 0.
INSTANTIATE_TEST_SUITE_P(Stages, StageUIWidthTest,
                         ::testing::Values(WidthCase{1, 0}, WidthCase{2, 100}, WidthCase{4, 300},
                                           WidthCase{5, 400}));

TEST_F(StageUITest, TheCurrentStageMarksTheEarlierOnesPassedAndTheBarEasesATenthPerFrame) {
  bar->SetUpStageNode(4);
  bar->SetCurrentNode(0);
  EXPECT_EQ(LookOf(0), Look::Current);
  EXPECT_EQ(LookOf(1), Look::Ahead);
  Steps(3);
  EXPECT_FLOAT_EQ(slider->value(), 0) << "the first stage leaves the bar empty";

  bar->SetCurrentNode(2);
  EXPECT_EQ(LookOf(0), Look::Passed);
  EXPECT_EQ(LookOf(1), Look::Passed);
  EXPECT_EQ(LookOf(2), Look::Current);
  EXPECT_EQ(LookOf(3), Look::Ahead);
  // Marker 2 lies 2 * 100 units from the start of the bar. Only the target jumps there; the slider
  // follows frame by frame.
  EXPECT_FLOAT_EQ(bar->proValue, 200);
  // Each frame covers a tenth of what remains: 0 + 200 / 10 = 20, then 20 + 180 / 10 = 38. The gap
  // shrinks by a factor of 0.9 and is never closed in one step, hence the tolerance after 200 more
  // frames.
  Steps(1);
  EXPECT_FLOAT_EQ(slider->value(), 20);
  Steps(1);
  EXPECT_FLOAT_EQ(slider->value(), 38);
  Steps(200);
  EXPECT_NEAR(slider->value(), 200, 0.01f);

  // Setting up again must undo the old state: the slider returns to 0, marker 0 goes from passed
  // to ahead, and marker 2 is hidden.
  bar->SetUpStageNode(2);
  EXPECT_FLOAT_EQ(slider->value(), 0) << "a new level starts with an empty bar";
  EXPECT_EQ(LookOf(0), Look::Ahead);
  EXPECT_FALSE(markers[2]->activeSelf());
}

TEST_F(StageUITest, ALevelWithMoreStagesThanMarkersStaysWithinTheMarkers) {
  // Eight stages on five markers are limited to five, giving a width of 4 * 100 = 400.
  bar->SetUpStageNode(kMarkers + 3);
  EXPECT_FLOAT_EQ(barRect->sizeDelta().x, (kMarkers - 1) * 100.0f) << "as long as the markers it uses";
  for (GameObject* marker : markers) EXPECT_TRUE(marker->activeSelf());
  // Index 6 is past the last marker, so it is held at 4 and the target becomes 400, the full bar.
  bar->SetCurrentNode(kMarkers + 1);
  for (int i = 0; i < kMarkers - 1; ++i) EXPECT_EQ(LookOf(i), Look::Passed);
  EXPECT_EQ(LookOf(kMarkers - 1), Look::Current) << "the last marker stands for the stages past it";
  EXPECT_FLOAT_EQ(bar->proValue, (kMarkers - 1) * 100.0f);
  Steps(300);
  EXPECT_NEAR(slider->value(), slider->maxValue(), 0.01f);
}

}  // namespace
