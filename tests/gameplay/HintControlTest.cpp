/*
 * Checks a strip of arrows that shows a sequence of moves and slides left by one arrow for each
 * move made. Setup turns and shows the arrows and puts the strip back at 0; Move shifts the target
 * position at once and lets the strip ease towards it over the following frames. The tests
 * therefore read posCurrent for the target and the strip's anchored position for what is on
 * screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/hud/HintControl.h"

using engine::GameObject;

namespace {

constexpr int64_t kFrame = 10000;  // 0.01 s

class HintControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* screen = engine.CreateObject("Hint");
    // The screen stays inactive until the root and all ten arrows are assigned, so the component
    // first becomes active with its references complete.
    screen->SetActive(false);
    screen->AddComponent<engine::RectTransform>();
    GameObject* strip = engine.CreateObject("Strip", screen);
    root = strip->AddComponent<engine::RectTransform>();
    hint = screen->AddComponent<HintControl>();
    hint->root = root->ref<engine::RectTransform>();
    for (int i = 0; i < 10; ++i) {
      GameObject* arrow = engine.CreateObject("Arrow", strip);
      // The spacing of 150 equals the distance of one Move, so each slide brings the next arrow to
      // where the last one was.
      arrow->AddComponent<engine::RectTransform>()->SetAnchoredPosition({i * 150.0f, 0});
      arrow->transform().SetLocalRotation(45);  // a turn no move code gives
      arrows.push_back(arrow);
      hint->arrows.push_back(arrow->ref());
    }
    screen->SetActive(true);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }

  engine::Engine engine;
  HintControl* hint = nullptr;
  engine::RectTransform* root = nullptr;
  std::vector<GameObject*> arrows;
};

TEST_F(HintControlTest, NoStepsHideEveryArrow) {
  hint->Setup({});
  for (GameObject* arrow : arrows) EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(HintControlTest, ThreeStepsShowTheFirstThreeArrowsTurnedForTheirMoves) {
  hint->Setup({0, 3, 1});
  // Codes 0, 3 and 1 give -90, 180 and 90 degrees; code 2, tested below, gives 0.
  const float expected[] = {-90, 180, 90};
  for (size_t i = 0; i < arrows.size(); ++i) {
    EXPECT_EQ(arrows[i]->activeSelf(), i < 3) << "arrow " << i;
    if (i < 3) {
      EXPECT_FLOAT_EQ(arrows[i]->transform().localRotation(), expected[i]) << "arrow " << i;
    }
  }
  hint->Setup({2});
  EXPECT_FLOAT_EQ(arrows[0]->transform().localRotation(), 0) << "up: the art's own direction";
  EXPECT_FALSE(arrows[1]->activeSelf()) << "a shorter sequence hides what the last one showed";
}

TEST_F(HintControlTest, AnUnknownMoveCodeLeavesItsArrowAsItWas) {
  hint->Setup({7});
  EXPECT_TRUE(arrows[0]->activeSelf());
  EXPECT_FLOAT_EQ(arrows[0]->transform().localRotation(), 45);
}

TEST_F(HintControlTest, ASequenceLongerThanTheArrowsShowsItsFirstSteps) {
  // Fourteen steps meet ten arrows: the last four have no arrow to go to and must be dropped
  // rather than indexed past the end.
  hint->Setup(std::vector<int>(14, 3));
  for (GameObject* arrow : arrows) {
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_FLOAT_EQ(arrow->transform().localRotation(), 180);
  }
}

TEST_F(HintControlTest, EachMoveSlidesTheStripOneArrowLeftOverAFifthOfASecond) {
  hint->Setup({0, 0, 0});
  hint->Move();
  EXPECT_FLOAT_EQ(hint->posCurrent, -150);
  // Ten steps are 0.1 s, half of the 0.2 s slide.
  Steps(10);
  float halfway = root->anchoredPosition().x;
  EXPECT_LT(halfway, 0);
  EXPECT_GT(halfway, -150) << "the slide eases, it does not jump";
  Steps(10);
  EXPECT_FLOAT_EQ(root->anchoredPosition().x, -150);
}

TEST_F(HintControlTest, ThreeQuickMovesEndAtMinus450AndANewSetupJumpsBackWithoutASlide) {
  hint->Setup({0, 2, 1});
  hint->Move();
  Steps(5);
  hint->Move();  // during the first slide: heads for the new target
  Steps(5);
  hint->Move();
  // Each move counts from the previous target, not from where the strip happens to be. Counting
  // from the strip in mid-slide would end short of -450.
  EXPECT_FLOAT_EQ(hint->posCurrent, -450);
  Steps(25);
  EXPECT_FLOAT_EQ(root->anchoredPosition().x, -450);

  hint->Move();
  Steps(5);  // mid-slide
  hint->Setup({3});
  EXPECT_FLOAT_EQ(hint->posCurrent, 0);
  EXPECT_FLOAT_EQ(root->anchoredPosition().x, 0);
  // 0.3 s is longer than a whole slide, so one left running by Setup would have shown itself by
  // now.
  Steps(30);
  EXPECT_FLOAT_EQ(root->anchoredPosition().x, 0) << "the interrupted slide does not pull the strip away";
}

}  // namespace
