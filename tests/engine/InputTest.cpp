/*
 * Checks how Input turns queued pointer, button and key events into the state that a game sees in
 * each frame. Queued events show only after the engine steps, so the tests queue first, then call
 * Frame, then look. When events in one frame would hide each other, as a press and its release
 * would, the later one waits for a following frame. Finger 0 feeds both the touch list and mouse
 * button 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using engine::Engine;
using engine::Input;
using engine::PointerAction;
using engine::TouchPhase;
using engine::Vec2;

namespace {

class InputTest : public ::testing::Test {
 protected:
  Input input;  // declared first: outlives the engine it is registered with
  Engine engine;

  void SetUp() override { engine.AddModule(&input); }
  void Frame() { engine.Step(10000); }

  struct Seen {
    TouchPhase phase;
    Vec2 position;
    // Lets a whole sequence of phases and positions be compared as one vector.
    bool operator==(const Seen&) const = default;
  };
  // The phases finger 0 shows over the next frames (nothing queued in between); stops when it is gone.
  std::vector<Seen> PhasesOfFinger0(int frames) {
    std::vector<Seen> out;
    for (int i = 0; i < frames; ++i) {
      Frame();
      // Null once the finger is gone, so a touch that vanishes too early shows up as a shorter
      // sequence.
      const engine::Touch* t = input.FindTouch(0);
      if (!t) break;
      out.push_back({t->phase, t->position});
    }
    return out;
  }
};

TEST_F(InputTest, TouchGoesThroughBeganStationaryMovedEndedThenVanishes) {
  EXPECT_EQ(Input::Current(), &input);
  input.QueuePointer(0, PointerAction::Down, {100, 200});
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(100, 200));
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0, 0));

  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

  input.QueuePointer(0, PointerAction::Move, {150, 260});
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // Travel since the frame before: 150 - 100 and 260 - 200.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(50, 60));

  input.QueuePointer(0, PointerAction::Move, {150, 260});  // reported, but no travel
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

  input.QueuePointer(0, PointerAction::Up, {160, 270});
  Frame();
  // A released touch stays listed for one more frame, at the place of its release, so that a game
  // can see it end.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(160, 270));

  Frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, EventsQueuedForOneFrameAreSpreadSoNoneIsLost) {
  struct Case {
    const char* name;
    std::vector<std::pair<PointerAction, Vec2>> queued;
    std::vector<Seen> expected;
  };
  // In the swipe, both moves land in one frame as a single Moved at 300, and the release waits for
  // the next. In the last case the Move and the Up come while no finger is down, so they use up no
  // frame and Began shows at once.
  const std::vector<Case> cases = {
      {"down and up",
       {{PointerAction::Down, {10, 10}}, {PointerAction::Up, {10, 10}}},
       {{TouchPhase::Began, {10, 10}}, {TouchPhase::Ended, {10, 10}}}},
      {"a swipe: moves merge, the release waits",
       {{PointerAction::Down, {10, 10}}, {PointerAction::Move, {50, 10}}, {PointerAction::Move, {300, 10}},
        {PointerAction::Up, {300, 10}}},
       {{TouchPhase::Began, {10, 10}}, {TouchPhase::Moved, {300, 10}}, {TouchPhase::Ended, {300, 10}}}},
      {"cancel",
       {{PointerAction::Down, {5, 5}}, {PointerAction::Cancel, {6, 6}}},
       {{TouchPhase::Began, {5, 5}}, {TouchPhase::Canceled, {6, 6}}}},
      {"tap twice",
       {{PointerAction::Down, {1, 1}}, {PointerAction::Up, {1, 1}}, {PointerAction::Down, {2, 2}},
        {PointerAction::Up, {2, 2}}},
       {{TouchPhase::Began, {1, 1}}, {TouchPhase::Ended, {1, 1}}, {TouchPhase::Began, {2, 2}},
        {TouchPhase::Ended, {2, 2}}}},
      {"hover moves before the press only move the pointer",
       {{PointerAction::Move, {3, 3}}, {PointerAction::Up, {4, 4}}, {PointerAction::Down, {7, 7}}},
       {{TouchPhase::Began, {7, 7}}, {TouchPhase::Stationary, {7, 7}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Most cases stop on the frame that shows the end of the touch, and the last leaves its finger
    // down. The reset and the frame after it clear that state for the next case.
    input.Reset();
    Frame();
    for (auto& [action, pos] : c.queued) input.QueuePointer(0, action, pos);
    // Runs just as many frames as there are expected entries, so what comes after them is not
    // looked at.
    EXPECT_EQ(PhasesOfFinger0(static_cast<int>(c.expected.size())), c.expected);
  }
}

TEST_F(InputTest, FingersAreListedInTheOrderTheyBegan) {
  input.QueuePointer(3, PointerAction::Down, {1, 1});
  Frame();
  input.QueuePointer(1, PointerAction::Down, {2, 2});
  Frame();
  ASSERT_EQ(input.touchCount(), 2);
  // Finger 3 began first and stays ahead of finger 1 in spite of its higher id.
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

  input.QueuePointer(3, PointerAction::Up, {1, 1});
  Frame();
  // The first frame shows finger 3 as Ended and this one drops it, which moves finger 1 up to
  // index 0.
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
  // Neither finger is 0, so the mouse button never went down.
  EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(InputTest, FingerZeroIsTheLeftMouseButton) {
  input.QueuePointer(0, PointerAction::Move, {40, 50});  // hovering
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.mousePosition(), Vec2(40, 50));
  EXPECT_FALSE(input.GetMouseButton(0));

  input.QueuePointer(0, PointerAction::Down, {60, 70});
  // Queued in the same frame as the press, yet the button must be seen down for one frame before
  // it is seen to come up.
  input.QueuePointer(0, PointerAction::Up, {60, 70});
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.mousePosition(), Vec2(60, 70));
  Frame();
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  Frame();
  // Up, like Down, is true for a single frame.
  EXPECT_FALSE(input.GetMouseButtonUp(0));

  // The other buttons are no touches.
  input.QueueMouseButton(1, true, {5, 6});
  Frame();
  // Buttons other than 0 have their own queue call and leave the touch list empty, though they
  // still move the mouse position.
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_TRUE(input.GetMouseButton(1));
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.mousePosition(), Vec2(5, 6));
  input.QueueMouseButton(1, false, {5, 6});
  Frame();
  EXPECT_FALSE(input.GetMouseButton(1));
  EXPECT_TRUE(input.GetMouseButtonUp(1));
}

TEST_F(InputTest, KeysGoDownAreHeldAndComeUp) {
  input.QueueKey("space", true);
  Frame();
  EXPECT_TRUE(input.GetKeyDown("space"));
  EXPECT_TRUE(input.GetKey("space"));
  EXPECT_FALSE(input.GetKey("a"));

  input.QueueKey("space", true);  // auto-repeat changes nothing
  Frame();
  // GetKeyDown marks the change from up to down, so a repeated press of a held key leaves it
  // false.
  EXPECT_FALSE(input.GetKeyDown("space"));
  EXPECT_TRUE(input.GetKey("space"));

  input.QueueKey("space", false);
  Frame();
  EXPECT_FALSE(input.GetKey("space"));
  EXPECT_TRUE(input.GetKeyUp("space"));
  Frame();
  // The release too is reported for one frame only.
  EXPECT_FALSE(input.GetKeyUp("space"));

  // A press and release within one frame shows both, one frame apart.
  input.QueueKey("left", true);
  input.QueueKey("left", false);
  Frame();
  EXPECT_TRUE(input.GetKeyDown("left"));
  EXPECT_FALSE(input.GetKeyUp("left"));
  Frame();
  EXPECT_TRUE(input.GetKeyUp("left"));
  EXPECT_FALSE(input.GetKeyDown("left"));
}

}  // namespace
