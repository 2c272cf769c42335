#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/tutorial/Tutorial.h"
#include "support/MainSceneWorld.h"

using app_test::MainSceneWorld;

namespace {

// The move code an arrow's turn stands for (its art points right): 0 right, 1 left, 2 up, 3 down.
int MoveOf(float rotation) {
  const int quarter = static_cast<int>(std::lround(rotation / 90)) % 4;
  switch ((quarter + 4) % 4) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 1;
    default: return 3;
  }
}

// The arrow must point the way of the move and lie on the line the player ball rolls along.
void ExpectOnTheLine(MainSceneWorld& world, int move, const std::string& what) {
  Tutorial* tutorial = Tutorial::Instance();
  ASSERT_NE(tutorial, nullptr);
  engine::RectTransform* arrow = tutorial->arrow.get();
  const engine::Rect rect = arrow->WorldRect();
  const engine::Vec2 centre{(rect.xMin() + rect.xMax()) / 2, (rect.yMin() + rect.yMax()) / 2};
  const engine::Vec2 ball = world.PlayerOnScreen();
  EXPECT_EQ(MoveOf(arrow->transform().localRotation()), move) << what;
  const bool vertical = move >= 2;
  const float off = vertical ? centre.x - ball.x : centre.y - ball.y;
  EXPECT_LE(std::fabs(off), 0.15f * MainSceneWorld::CellPixels())
      << what << ": " << off / MainSceneWorld::CellPixels() << " of a cell off the ball's line";
}

// Waits (at most 5 s) for the second placement, which follows the first move, and for the ball to rest.
bool AwaitSecondArrow(MainSceneWorld& world) {
  for (int i = 0; i < 300 && Tutorial::Instance()->step != 2; ++i) world.Steps(1);
  world.Steps(60);
  return Tutorial::Instance()->step == 2;
}

class TutorialArrowLineTest : public ::testing::TestWithParam<int> {};

TEST_P(TutorialArrowLineTest, EachArrowLiesOnTheLineTheBallWillRoll) {
  const int level = GetParam();
  MainSceneWorld world(level, true);
  auto& controller = *world.controller;
  const int stages = static_cast<int>(controller.levels[static_cast<size_t>(level)].maps.size());
  for (int stage = 0; stage < stages; ++stage) {
    const std::string where = "level " + std::to_string(level + 1) + " stage " + std::to_string(stage + 1);
    ASSERT_EQ(controller.currentMapIndex, stage) << where;
    const std::vector<int> steps = controller.steps;
    ASSERT_GE(steps.size(), 2u) << where;
    ExpectOnTheLine(world, steps[0], where + ", first arrow");
    world.Swipe(steps[0]);
    ASSERT_TRUE(AwaitSecondArrow(world)) << where;
    ExpectOnTheLine(world, steps[1], where + ", second arrow");
    for (size_t i = 1; i < steps.size(); ++i) {
      world.Swipe(steps[i]);
      world.Steps(90);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(TutorialLevels, TutorialArrowLineTest, ::testing::Values(0, 1, 2));

}  // namespace
