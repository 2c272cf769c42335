/*
 * Checks how FrameClock gives each frame two lengths: real time as measured, and game time that is
 * capped or fixed. The tests move a fake clock by hand, and RunFrame passes both lengths to
 * Engine::Step, so the engine's totals can be compared to the microsecond.
 */
#include "engine/core/FrameClock.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Engine.h"

namespace {

using engine::FrameClock;

constexpr int64_t kFrameUs = 16667;
constexpr int64_t kStallUs = 3000000;  // a suspended machine, a dragged window

// A monotonic clock the test moves by hand.
struct FakeMonotonic {
  int64_t nowUs = 5000000;  // any start: only differences count
  engine::MonotonicClock::Source Source() {
    // Captures this object's address, so the fake clock must stay in place for as long as the
    // FrameClock reads it.
    return [this] { return nowUs; };
  }
};

// Runs one frame of the window's loop: the frame's time passes, then the engine steps.
void RunFrame(engine::Engine& engine, FrameClock& frames, FakeMonotonic& clock, int64_t lengthUs) {
  // The clock has to move before Next, which measures the time since the previous reading.
  clock.nowUs += lengthUs;
  FrameClock::Delta d = frames.Next();
  engine.Step(d.gameUs, d.realUs);
}

TEST(FrameClockTest, AStallIsKeptInRealTimeButNotPlayedAsGameTime) {
  engine::Engine engine;
  FakeMonotonic clock;
  FrameClock frames = FrameClock::Measured(clock.Source());
  for (int i = 0; i < 10; ++i) RunFrame(engine, frames, clock, kFrameUs);
  RunFrame(engine, frames, clock, kStallUs);
  for (int i = 0; i < 10; ++i) RunFrame(engine, frames, clock, kFrameUs);

  // 20 frames of 16667 µs and the stall come to 3333340 µs.
  EXPECT_EQ(engine.time().realtimeUs(), 20 * kFrameUs + kStallUs) << "real time lost nothing of the stall";
  EXPECT_EQ(engine.time().timeUs(), 20 * kFrameUs + FrameClock::kLongestGameDeltaUs) << "game time is capped";
  EXPECT_LE(engine.time().fixedTimeUs(), engine.time().timeUs()) << "fixed steps follow game time";
  // Together with the line above: fixed time trails game time by less than one fixed step.
  EXPECT_GT(engine.time().fixedTimeUs() + engine::Time::kFixedDeltaUs, engine.time().timeUs());
}

TEST(FrameClockTest, MeasuredFramesGiveTheirLengthWithGameTimeCappedAndNeverStill) {
  FakeMonotonic clock;
  FrameClock frames = FrameClock::Measured(clock.Source());
  struct Case {
    int64_t lengthUs, gameUs, realUs;
  };
  // The cases share one clock, so each length counts from the case before, and nothing cut from
  // the stall may turn up later. A frame of no length still gives 1 µs of game time.
  for (Case c : {Case{kFrameUs, kFrameUs, kFrameUs}, Case{kStallUs, FrameClock::kLongestGameDeltaUs, kStallUs},
                 Case{FrameClock::kLongestGameDeltaUs, FrameClock::kLongestGameDeltaUs,
                      FrameClock::kLongestGameDeltaUs},
                 Case{0, 1, 0}}) {
    clock.nowUs += c.lengthUs;
    FrameClock::Delta d = frames.Next();
    EXPECT_EQ(d.gameUs, c.gameUs) << c.lengthUs;
    EXPECT_EQ(d.realUs, c.realUs) << c.lengthUs;
  }
}

TEST(FrameClockTest, AFixedGameDeltaInAWindowStillMeasuresRealTime) {
  FakeMonotonic clock;
  // The second argument fixes the game time of every frame and leaves real time measured, so the
  // stall below shows in realUs alone.
  FrameClock frames = FrameClock::Measured(clock.Source(), 10000);
  clock.nowUs += kStallUs;
  FrameClock::Delta d = frames.Next();
  EXPECT_EQ(d.gameUs, 10000);
  EXPECT_EQ(d.realUs, kStallUs);
}

TEST(FrameClockTest, HeadlessFramesAreFixedWhateverTheMachineDoes) {
  engine::Engine engine;
  FrameClock frames = FrameClock::Fixed(10000);
  for (int i = 0; i < 300; ++i) {
    FrameClock::Delta d = frames.Next();
    EXPECT_EQ(d.gameUs, 10000);
    EXPECT_EQ(d.realUs, 10000);
    engine.Step(d.gameUs, d.realUs);
  }
  // 300 frames of 10000 µs make exactly three seconds, with no clock read on the way.
  EXPECT_EQ(engine.time().timeUs(), 3000000);
  EXPECT_EQ(engine.time().realtimeUs(), 3000000);
}

}  // namespace
