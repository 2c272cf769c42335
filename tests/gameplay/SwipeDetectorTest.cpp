#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/input/SwipeDetector.h"

using engine::PointerAction;
using engine::Vec2;
using OstrevStudio::Scripts::SwipeDetector;

namespace {

class SwipeDetectorTest : public ::testing::Test {
 protected:
  engine::Input input;
  engine::Engine engine;
  SwipeDetector* detector = nullptr;
  std::vector<std::string> fired;

  void SetUp() override {
    engine.AddModule(&input);
    detector = engine.CreateObject("Swipe")->AddComponent<SwipeDetector>();
    detector->onSwipeLeft.AddListener([this] { fired.push_back("left"); });
    detector->onSwipeRight.AddListener([this] { fired.push_back("right"); });
    detector->onSwipeUp.AddListener([this] { fired.push_back("up"); });
    detector->onSwipeDown.AddListener([this] { fired.push_back("down"); });
  }

  // One pointer event and the frame that applies it.
  void Act(PointerAction action, Vec2 at, int finger = 0) {
    input.QueuePointer(finger, action, at);
    engine.Step(10000);
  }
  // A whole touch: down, a move to each point in turn, up at the last one.
  void Drag(Vec2 from, std::vector<Vec2> path) {
    Act(PointerAction::Down, from);
    for (Vec2 p : path) Act(PointerAction::Move, p);
    Act(PointerAction::Up, path.empty() ? from : path.back());
  }

  // A HUD strip over the bottom 200 pixels of the screen.
  void AddBottomBar() {
    engine::GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    engine::GameObject* bar = engine.CreateObject("Bar", canvas);
    bar->AddComponent<engine::RectTransform>()->Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200});
    bar->AddComponent<engine::Image>();
  }
};

TEST_F(SwipeDetectorTest, ShortDragFiresNothing) {
  Drag({400, 900}, {{550, 900}});
  EXPECT_TRUE(fired.empty());
}

TEST_F(SwipeDetectorTest, FiresOnceWhileTheFingerIsDownThenWaitsForTheNextTouch) {
  Act(PointerAction::Down, {400, 900});
  Act(PointerAction::Move, {650, 900});
  EXPECT_EQ(fired, std::vector<std::string>{"right"});
  Act(PointerAction::Move, {950, 900});
  Act(PointerAction::Move, {100, 900});  // on and back: spent
  EXPECT_EQ(fired.size(), 1u);
  Act(PointerAction::Up, {100, 900});
  Drag({400, 900}, {{400, 600}});
  EXPECT_EQ(fired, (std::vector<std::string>{"right", "down"}));
}

struct Travel {
  Vec2 delta;
  float threshold;
  const char* expected;  // "" for none
};

class SwipeTravelTest : public SwipeDetectorTest, public ::testing::WithParamInterface<Travel> {};

TEST_P(SwipeTravelTest, DominantAxisPastTheThresholdDecides) {
  detector->swipeThreshold = GetParam().threshold;
  const Vec2 start{540, 900};
  Drag(start, {start + GetParam().delta});
  const std::string expected = GetParam().expected;
  EXPECT_EQ(fired, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
}

INSTANTIATE_TEST_SUITE_P(
    Travels, SwipeTravelTest,
    ::testing::Values(Travel{{250, 0}, 100, "right"}, Travel{{-250, 0}, 100, "left"},
                      Travel{{0, 250}, 100, "up"}, Travel{{0, -250}, 100, "down"},
                      Travel{{180, 180}, 100, "right"},   // a tie goes to the horizontal axis
                      Travel{{-180, -180}, 100, "left"},  //
                      Travel{{100, 190}, 100, "up"},      // horizontal not past the threshold
                      Travel{{190, -100}, 100, "right"},  //
                      Travel{{-100, -190}, 100, "down"},  //
                      Travel{{200, 0}, 100, ""},          // travel must exceed 200
                      Travel{{240, 0}, 250, ""},          // past 200 but not past the threshold: spent
                      Travel{{0, 260}, 250, "up"}));

TEST_F(SwipeDetectorTest, ConfiguredThresholdTouchIsSpentWithoutAnEvent) {
  detector->swipeThreshold = 250;
  Act(PointerAction::Down, {540, 900});
  Act(PointerAction::Move, {780, 900});  // 240: checked, too short, spent
  Act(PointerAction::Move, {1000, 900});
  Act(PointerAction::Up, {1000, 900});
  EXPECT_TRUE(fired.empty());
}

TEST_F(SwipeDetectorTest, SwitchedOffItFiresNothingAndStillSpendsTheTouch) {
  SwipeDetector::isSwipe = false;
  Act(PointerAction::Down, {540, 900});
  Act(PointerAction::Move, {800, 900});
  SwipeDetector::isSwipe = true;
  Act(PointerAction::Move, {1050, 900});
  Act(PointerAction::Move, {540, 300});
  EXPECT_TRUE(fired.empty());
  Act(PointerAction::Up, {540, 300});
  Drag({540, 900}, {{800, 900}});
  EXPECT_EQ(fired, std::vector<std::string>{"right"});
}

TEST_F(SwipeDetectorTest, TouchBegunOverUiIsMeasuredFromThePreviousReference) {
  AddBottomBar();
  Drag({540, 900}, {{540, 1200}});  // fires up; the reference is now (540, 1200)
  ASSERT_EQ(fired, std::vector<std::string>{"up"});
  // Begins on the bar (not recorded), slides off it to (540, 300): 900 below the old reference.
  Drag({540, 100}, {{540, 300}});
  EXPECT_EQ(fired, (std::vector<std::string>{"up", "down"}));
}

TEST_F(SwipeDetectorTest, TouchEndingOverUiLeavesTheDetectorSpent) {
  AddBottomBar();
  Drag({540, 900}, {{540, 600}, {540, 100}});  // fires down, ends on the bar
  ASSERT_EQ(fired, std::vector<std::string>{"down"});
  Drag({540, 900}, {{900, 900}});  // spent: nothing
  EXPECT_EQ(fired.size(), 1u);
  Drag({540, 900}, {{900, 900}});  // the last touch ended off the bar: armed again
  EXPECT_EQ(fired, (std::vector<std::string>{"down", "right"}));
}

TEST_F(SwipeDetectorTest, TwoFingersShareOneStateAndFireOnce) {
  Act(PointerAction::Down, {300, 900}, 0);
  Act(PointerAction::Down, {700, 900}, 1);  // moves the shared reference to (700, 900)
  input.QueuePointer(0, PointerAction::Move, {300, 1300});
  input.QueuePointer(1, PointerAction::Move, {700, 500});
  engine.Step(10000);
  input.QueuePointer(0, PointerAction::Move, {300, 1500});
  input.QueuePointer(1, PointerAction::Move, {1000, 300});
  engine.Step(10000);
  EXPECT_EQ(fired.size(), 1u);
}

}  // namespace
