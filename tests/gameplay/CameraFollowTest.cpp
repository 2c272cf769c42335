/*
 * Steps an engine by fixed frame times and checks that CameraFollow eases its rig towards a
 * target: never past it, at about the expected pace, and alike at different frame rates. The last
 * test calls SmoothDamp directly, without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gameplay/level/CameraFollow.h"

namespace {

class CameraFollowTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::GameObject* rig = nullptr;
  engine::GameObject* target = nullptr;
  CameraFollow* follow = nullptr;

  void SetUp() override {
    rig = engine.CreateObject("Rig");
    target = engine.CreateObject("Target");
    follow = rig->AddComponent<CameraFollow>();
    // The rig is both the component's owner and its parent, so the tests read the movement from
    // the rig's own position.
    follow->parent = rig->ref();
    follow->target = target->ref();
  }
};

TEST_F(CameraFollowTest, GlidesToTheTargetWithoutOvershooting) {
  target->transform().SetPosition({4, 5.5f, 0});
  // Starting from 0 also rules out a first move away from the target.
  float last = 0;
  for (int i = 0; i < 300; ++i) {
    engine.Step(10000);
    const float x = rig->transform().position().x;
    EXPECT_GE(x, last) << "frame " << i;
    EXPECT_LE(x, 4.0f) << "frame " << i;
    last = x;
  }
  EXPECT_NEAR(rig->transform().position().x, 4, 1e-3);
  EXPECT_NEAR(rig->transform().position().y, 5.5f, 1e-3);
}

TEST_F(CameraFollowTest, TakesAboutItsSmoothTimeToCoverMostOfTheWay) {
  target->transform().SetPosition({10, 0, 0});
  for (int i = 0; i < 50; ++i) engine.Step(10000);  // 0.5 s
  const float x = rig->transform().position().x;
  EXPECT_GT(x, 5) << "more than half way after smoothTime";
  EXPECT_LT(x, 9.5f) << "not there yet";
}

TEST_F(CameraFollowTest, TheSameGlideAtAnotherFrameRate) {
  engine::Engine other;
  engine::GameObject* rig2 = other.CreateObject("Rig");
  engine::GameObject* target2 = other.CreateObject("Target");
  auto* follow2 = rig2->AddComponent<CameraFollow>();
  follow2->parent = rig2->ref();
  follow2->target = target2->ref();
  target->transform().SetPosition({6, -3, 0});
  target2->transform().SetPosition({6, -3, 0});
  for (int i = 0; i < 40; ++i) engine.Step(10000);
  // Both engines cover 0.4 s, 40 steps of 10 ms against 10 of 40 ms; the rigs are still under way
  // then, so the glide itself is compared, not a shared end point.
  for (int i = 0; i < 10; ++i) other.Step(40000);
  EXPECT_NEAR(rig->transform().position().x, rig2->transform().position().x, 0.1f);
}

TEST(CameraFollowDamp, StopsDeadAtTheGoal) {
  engine::Vec3 velocity;
  engine::Vec3 p{0, 0, 0};
  // The velocity is carried from call to call, so the same variable has to be passed each time.
  for (int i = 0; i < 1000; ++i) p = CameraFollow::SmoothDamp(p, {1, 2, 0}, velocity, 0.5f, 0.02f);
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(velocity.x, 0, 1e-4);
  engine::Vec3 unchanged = CameraFollow::SmoothDamp(p, {5, 5, 0}, velocity, 0.5f, 0);
  EXPECT_EQ(unchanged, p) << "no time, no move";
}

}  // namespace
