/*
 * Checks the frame rate display: the smoothing of the frame time, the rate derived from it, the
 * text on the label and the recorded average. Engine steps of a known length feed the component,
 * so the expected values can be worked out by hand. Long runs of equal steps let the smoothed time
 * settle before exact rates are compared.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "foundation/debug/FPS.h"

using engine::Engine;

namespace {

struct RateCase {
  float deltaTime;
  float fps;
};

class FPSRateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(FPSRateTest, ReportsSixtyBelowA300thOfASecondElseTheInverse) {
  Engine engine;
  auto* fps = engine.CreateObject("FPS")->AddComponent<FPS>();
  // Set directly and without a step, so the rate depends on this value alone. A time of 0 gives 60
  // rather than a division by zero.
  fps->deltaTime = GetParam().deltaTime;
  EXPECT_FLOAT_EQ(fps->GetFPS(), GetParam().fps);
}

INSTANTIATE_TEST_SUITE_P(Readout, FPSRateTest,
                         ::testing::Values(RateCase{0, 60}, RateCase{0.001f, 60}, RateCase{1 / 301.0f, 60},
                                           RateCase{0.0034f, 1 / 0.0034f}, RateCase{0.01f, 100},
                                           RateCase{0.05f, 20}));

TEST(FPSTest, SmoothsTheRealFrameTimeAndShowsTheReadout) {
  Engine engine;
  auto* fps = engine.CreateObject("FPS")->AddComponent<FPS>();
  engine.Step(10000);
  EXPECT_FLOAT_EQ(fps->deltaTime, 0.001f);  // a tenth of the way from 0
  EXPECT_FLOAT_EQ(fps->GetFPS(), 60);       // too fast to be true yet
  // Each step closes a tenth of the gap, so after 300 steps the remainder is far below the
  // tolerance.
  for (int i = 0; i < 300; ++i) engine.Step(10000);
  EXPECT_NEAR(fps->deltaTime, 0.01f, 1e-6);
  EXPECT_NEAR(fps->GetFPS(), 100, 1e-2);

  engine.time().SetTimeScale(0);  // the real-time step counts, not the game one
  engine.Step(20000);
  // A tenth of the way from 0.01 to 0.02 s is 0.011.
  EXPECT_NEAR(fps->deltaTime, 0.011f, 1e-5);

  auto* label = fps->gameObject()->GetComponentInChildren<engine::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), FPS::FormatReadout(fps->deltaTime, fps->GetFPS()));
  EXPECT_EQ(label->fontSize(), FPS::FontSizeFor(1920));
  EXPECT_EQ(label->color(), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(label->alignment(), engine::Text::Alignment::UpperLeft);

  fps->displayFPS = FPS::DisplayFPS::NO;
  // The display mode takes effect at the next step, which disables the label but keeps it in
  // place.
  engine.Step(10000);
  EXPECT_FALSE(label->enabled());
}

TEST(FPSTest, ReadoutHasOneDecimalOfMillisecondsAndWholeFrames) {
  EXPECT_EQ(FPS::FormatReadout(0.016666f, 60.0024f), "16.7 ms (60 fps)");
  EXPECT_EQ(FPS::FormatReadout(0.0401f, 24.94f), "40.1 ms (25 fps)");
  EXPECT_EQ(FPS::FontSizeFor(1080), 21);
  // Both sizes fit two percent of the height, cut to a whole number: 21.6 gives 21 and 38.4 gives
  // 38.
  EXPECT_EQ(FPS::FontSizeFor(1920), 38);
}

TEST(FPSTest, AveragesOnlyWhileRecording) {
  Engine engine;
  auto* fps = engine.CreateObject("FPS")->AddComponent<FPS>();
  EXPECT_EQ(fps->GetAverageFPS(), 0);                // no sample
  for (int i = 0; i < 300; ++i) engine.Step(12000);  // settled at 83.3 fps

  fps->StartRecordFPS();
  for (int i = 0; i < 4; ++i) engine.Step(12000);
  EXPECT_EQ(fps->nSample, 4);
  EXPECT_NEAR(fps->sumFPS, 4 * 83.333f, 0.01f);
  EXPECT_EQ(fps->GetAverageFPS(), 83);  // cut, not rounded

  // Stopping keeps the samples and resuming adds to them, from 4 to 5. Starting again clears both
  // count and sum.
  fps->StopRecordFPS();
  engine.Step(10000);
  EXPECT_EQ(fps->nSample, 4);
  fps->ResumeRecordFPS();
  engine.Step(10000);
  EXPECT_EQ(fps->nSample, 5);
  fps->StartRecordFPS();
  EXPECT_EQ(fps->nSample, 0);
  EXPECT_EQ(fps->sumFPS, 0);
}

}  // namespace
