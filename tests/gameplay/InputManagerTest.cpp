/*
 * Checks how an input manager turns touches, or keys on a non-mobile platform, into two events: a
 * touch down with a direction and a touch up. The events belong to the class, not to an instance,
 * so the fixture subscribes once and hears every manager a test adds. A test queues raw input,
 * runs one frame and compares the list of what that frame raised, where an empty list means
 * silence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "gameplay/altinput/InputManager.h"

using engine::PointerAction;

namespace {

// Records what the two shared events raise, as "down left", "down right", "down none" and "up".
class InputManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddModule(&input);
    downId = InputManager::SubscribeTouchedDown([this](TouchDirection td) {
      seen.push_back(td == TouchDirection::left    ? "down left"
                     : td == TouchDirection::right ? "down right"
                                                   : "down none");
    });
    upId = InputManager::SubscribeTouchedUp([this] { seen.push_back("up"); });
  }
  // The events outlive the fixture and the handlers capture it, so without this a later test would
  // call into a destroyed object.
  void TearDown() override {
    InputManager::UnsubscribeTouchedDown(downId);
    InputManager::UnsubscribeTouchedUp(upId);
  }

  InputManager* Add(bool mobile) {
    auto* manager = engine.CreateObject("Input")->AddComponent<InputManager>();
    manager->mobilePlatform = mobile;
    return manager;
  }
  // One frame; what it raised.
  std::vector<std::string> Frame() {
    // Clearing before the step limits the result to this frame; otherwise earlier events would
    // pile up in every comparison.
    seen.clear();
    engine.Step(10000);
    return seen;
  }

  engine::Input input;  // outlives the engine it is registered with
  engine::Engine engine;
  std::vector<std::string> seen;
  int downId = 0, upId = 0;
};

using Seen = std::vector<std::string>;

TEST_F(InputManagerTest, MobileTouchHalvesSplitAtTheMiddleWhichCountsAsRight) {
  Add(true);
  struct Case {
    float x;
    const char* expected;
  };
  // The split lies at x = 540: 539.9 is left and 540 itself is right. The other two values are
  // near the outer edges.
  for (Case c :
       {Case{539.9f, "down left"}, Case{540, "down right"}, Case{0, "down left"}, Case{1079, "down right"}}) {
    input.QueuePointer(0, PointerAction::Down, {c.x, 300});
    EXPECT_EQ(Frame(), Seen{c.expected}) << c.x;
    EXPECT_EQ(Frame(), Seen{}) << "stationary raises nothing";
    input.QueuePointer(0, PointerAction::Move, {c.x + 50, 400});
    EXPECT_EQ(Frame(), Seen{}) << "moved raises nothing";
    input.QueuePointer(0, PointerAction::Up, {c.x + 50, 400});
    EXPECT_EQ(Frame(), Seen{"up"});
  }
  input.QueuePointer(0, PointerAction::Down, {100, 300});
  // Both actions are queued together but take effect one frame apart: the first frame reports the
  // press, the second handles the cancel.
  input.QueuePointer(0, PointerAction::Cancel, {100, 300});
  EXPECT_EQ(Frame(), Seen{"down left"});
  EXPECT_EQ(Frame(), Seen{}) << "a cancelled touch raises nothing";
}

TEST_F(InputManagerTest, MobileLooksOnlyAtTheFirstTouchAndNeverAtKeys) {
  Add(true);
  // This finger stays down for the rest of the test, so the second one is never the first touch.
  input.QueuePointer(0, PointerAction::Down, {100, 300});
  EXPECT_EQ(Frame(), Seen{"down left"});
  input.QueuePointer(1, PointerAction::Down, {900, 300});  // a second finger on the right
  input.QueueKey("left", true);
  input.QueueKey("space", true);
  EXPECT_EQ(Frame(), Seen{});
}

TEST_F(InputManagerTest, KeyboardArrowsRaiseDownAndUpAnyOtherKeyRaisesNone) {
  Add(false);
  input.QueueKey("left", true);
  EXPECT_EQ(Frame(), Seen{"down left"});
  // Left is still held here. A direction is raised by the new press alone, so the held key adds no
  // second event.
  input.QueueKey("right", true);
  EXPECT_EQ(Frame(), Seen{"down right"});
  input.QueueKey("right", false);  // both held, one released: one up
  EXPECT_EQ(Frame(), Seen{"up"});
  input.QueueKey("left", false);
  EXPECT_EQ(Frame(), Seen{"up"});

  input.QueueKey("space", true);
  EXPECT_EQ(Frame(), Seen{"down none"});
  input.QueueKey("space", false);
  // Up belongs to the arrows: releasing another key is silent even though its press was reported.
  EXPECT_EQ(Frame(), Seen{});
  input.QueuePointer(0, PointerAction::Down, {100, 300});  // the mouse button counts as a key
  EXPECT_EQ(Frame(), Seen{"down none"});

  input.QueueKey("left", true);  // both arrows at once: left wins, one event
  input.QueueKey("right", true);
  EXPECT_EQ(Frame(), Seen{"down left"});
}

TEST_F(InputManagerTest, EventsAreSharedByEveryInstanceAndStopWhenUnsubscribed) {
  Add(false);
  Add(false);
  input.QueueKey("right", true);
  // One key press arrives twice because each of the two managers raises the shared event.
  EXPECT_EQ(Frame(), (Seen{"down right", "down right"}));
  InputManager::UnsubscribeTouchedDown(downId);
  // The up handler is still subscribed, yet this release stays silent: the press of left in the
  // same frame takes precedence over it.
  input.QueueKey("right", false);
  input.QueueKey("left", true);
  EXPECT_EQ(Frame(), Seen{}) << "left is down, but nobody listens";
}

}  // namespace
