/*
 * Plays sprite clips on numbered tracks of an animator and watches which sprite name reaches the
 * image on the same object. Setting a clip shows its first frame at once, engine steps advance it
 * by game time, and the highest track that holds a clip decides what is seen. Each test gets its
 * own engine, object and pair of clips.
 */
#include <gtest/gtest.h>

#include "engine/anim/TrackAnimator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Image.h"

using engine::Engine;
using engine::GameObject;
using engine::TrackAnimator;

namespace {

// Frames run at 0.01 s. "open" shows A for 0.02 s then B for 0.03 s; "opened" flips C and D.
class TrackAnimatorTest : public ::testing::Test {
 protected:
  Engine engine;
  // Members are initialised in the order they are declared: the engine has to precede the object,
  // and the object its components.
  GameObject* object = engine.CreateObject("chest");
  engine::Image* image = object->AddComponent<engine::Image>();
  TrackAnimator* anim = object->AddComponent<TrackAnimator>();

  void SetUp() override {
    anim->clips = {{"open", {{"A", 0.02f}, {"B", 0.03f}}}, {"opened", {{"C", 0.01f}, {"D", 0.01f}}}};
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(10000);
  }
};

TEST_F(TrackAnimatorTest, AClipPlayedOnceStepsThroughItsFramesAndHoldsTheLast) {
  anim->SetAnimation(0, "open", false);
  EXPECT_EQ(image->sprite(), "A") << "the first frame shows at once";
  EXPECT_EQ(anim->animationOn(0), "open");
  EXPECT_FALSE(anim->loopingOn(0));
  Frames(1);
  EXPECT_EQ(image->sprite(), "A");
  Frames(1);
  EXPECT_EQ(image->sprite(), "B");
  EXPECT_FALSE(anim->completeOn(0));
  Frames(3);
  // Five frames so far make 0.05 s, the sum of A's 0.02 s and B's 0.03 s.
  EXPECT_TRUE(anim->completeOn(0));
  Frames(10);
  EXPECT_EQ(image->sprite(), "B") << "held";
}

TEST_F(TrackAnimatorTest, ALoopedClipGoesRoundAndANewClipReplacesTheTrack) {
  anim->SetAnimation(0, "open", false);
  Frames(3);
  anim->SetAnimation(0, "opened", true);
  EXPECT_EQ(anim->animationOn(0), "opened");
  EXPECT_TRUE(anim->loopingOn(0));
  std::string seen;
  for (int i = 0; i < 4; ++i) {
    // Read before the step, so the string begins with the C that shows at once.
    seen += image->sprite();
    Frames(1);
  }
  EXPECT_EQ(seen, "CDCD");
  EXPECT_FALSE(anim->completeOn(0)) << "a loop never completes";
}

TEST_F(TrackAnimatorTest, TheHighestPlayingTrackIsShownAndClearingFallsBack) {
  anim->SetAnimation(0, "opened", true);
  anim->SetAnimation(2, "open", false);
  EXPECT_EQ(image->sprite(), "A");
  EXPECT_EQ(anim->animationOn(1), "");
  anim->ClearTrack(2);
  EXPECT_EQ(anim->animationOn(2), "");
  // Track 0 was hidden, not stopped, and its sprite returns without a frame being run.
  EXPECT_EQ(image->sprite(), "C");
}

TEST_F(TrackAnimatorTest, AnUnknownClipWarnsAndChangesNothing) {
  anim->SetAnimation(0, "open", false);
  engine::LogCapture log;
  anim->SetAnimation(0, "explode", true);
  // A negative track is refused like an unknown clip, with a warning that names it.
  anim->SetAnimation(-1, "open", true);
  EXPECT_TRUE(log.Contains("no clip \"explode\""));
  EXPECT_TRUE(log.Contains("on track -1"));
  EXPECT_EQ(anim->animationOn(0), "open");
  EXPECT_EQ(image->sprite(), "A");
}

TEST_F(TrackAnimatorTest, TimeScaleSlowsTheClip) {
  engine.time().SetTimeScale(0.5f);
  anim->SetAnimation(0, "open", false);
  Frames(3);
  EXPECT_EQ(image->sprite(), "A") << "0.015 s of game time";
  // The fourth frame brings game time to 0.02 s, A's full length, and B takes over.
  Frames(1);
  EXPECT_EQ(image->sprite(), "B");
}

}  // namespace
