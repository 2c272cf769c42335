/*
 * Checks the swell that CarrierPulse gives its object while the animator plays "Get reward". The
 * animator's state is the only input and the object's local scale the only output, so each test
 * plays a state, steps frames and reads the scale. The end of the state and an early "Idle" both
 * stop the pulse, but only the first may write the old scale back.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "metagame/prize/CarrierPulse.h"

namespace {

constexpr int64_t kFrameUs = 10000;  // 0.01 s; the state lasts 30 frames

class CarrierPulseTest : public ::testing::Test {
 protected:
  // Starting from a scale of 2 shows whether the pulse multiplies the given scale or overwrites
  // it. The controller is set before the pulse is added, and one frame lets both settle.
  void SetUp() override {
    carrier = e.CreateObject("Carrier");
    carrier->transform().SetLocalScale({2, 2, 1});
    animator = carrier->AddComponent<engine::Animator>();
    animator->SetController(CarrierPulse::States(0.3f));
    carrier->AddComponent<CarrierPulse>();
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Step(kFrameUs);
  }
  float ScaleX() const { return carrier->transform().localScale().x; }

  engine::Engine e;
  engine::GameObject* carrier = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(CarrierPulseTest, GetRewardSwellsTheCarrierAndItsEndPutsTheScaleBack) {
  EXPECT_EQ(animator->currentState(), "Idle");
  Frames(10);
  EXPECT_FLOAT_EQ(ScaleX(), 2.0f) << "idle does not pulse";
  animator->Play("Get reward");
  // 15 of the 30 frames is the middle of the state, where 2 x 1.2 = 2.4 is the peak.
  Frames(15);
  EXPECT_NEAR(ScaleX(), 2.0f * 1.2f, 0.01f) << "the middle of the state: the full swell";
  EXPECT_FLOAT_EQ(carrier->transform().localScale().z, 1.0f);
  Frames(20);
  EXPECT_EQ(animator->currentState(), "Idle") << "back to idle at the end";
  EXPECT_FLOAT_EQ(ScaleX(), 2.0f) << "the scale it began with, exactly";
}

TEST_F(CarrierPulseTest, IdlePlayedDuringThePulseLeavesTheScaleItWasGiven) {
  animator->Play("Get reward");
  Frames(10);
  ASSERT_GT(ScaleX(), 2.0f);
  // As the reward window puts the carrier home: its own scale, then "Idle".
  carrier->transform().SetLocalScale({1, 1, 1});
  // The scale is set before the state changes, so a pulse that restored its remembered 2 on
  // leaving would overwrite the 1.
  animator->Play("Idle");
  Frames(40);
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
}

}  // namespace
