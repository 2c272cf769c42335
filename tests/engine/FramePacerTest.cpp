/*
 * Checks when FramePacer sleeps at the end of a frame, and for how long, in simulated time. The
 * clock and the sleep in PacerRig work on the same counter, so a wait moves the time that the
 * pacer reads next. A frame is meant to last a sixtieth of a second, or the display's period where
 * that is longer, and the time already spent in the frame comes off the wait.
 */
#include "engine/render/FramePacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::FramePacer;

constexpr int64_t kSixtieth = 1000000 / 60;  // 16666 µs

// A simulated clock and a sleep that moves it (by the time asked plus an overshoot), recording each wait.
class PacerRig {
 public:
  int64_t nowUs = 1000;
  int64_t overshootUs = 0;
  std::vector<int64_t> sleeps;
  // Both lambdas hold the rig's address, so a rig must not be copied or moved. The members they
  // use are declared above and are ready before the pacer is built.
  FramePacer pacer{[this] { return nowUs; }, [this](int64_t us) {
                     sleeps.push_back(us);
                     nowUs += us + overshootUs;
                   }};

  // One frame whose work and present take lengthUs, then the pacer's turn.
  void Frame(int64_t lengthUs) {
    nowUs += lengthUs;
    pacer.EndFrame();
  }
};

TEST(FramePacerTest, SleepsOutTheRestOfEachSixtiethWhenPresentsDoNotWait) {
  PacerRig rig;
  rig.pacer.SetDisplay(0, false);
  const int64_t start = rig.nowUs;
  for (int i = 0; i < 60; ++i) rig.Frame(2000);
  ASSERT_EQ(rig.sleeps.size(), 60u);
  // 16666 less 2000 of work leaves 14666 µs each time.
  for (int64_t us : rig.sleeps) EXPECT_EQ(us, kSixtieth - 2000);
  EXPECT_EQ(rig.nowUs - start, 60 * kSixtieth) << "60 frames take a second";
}

TEST(FramePacerTest, KeepsToTheLowerOfTheDisplaysRateAndSixty) {
  struct Case {
    int refreshHz;
    int64_t frameUs;
  };
  // 30 Hz gives 1000000 / 30 = 33333 µs. A 144 Hz period is shorter than a sixtieth, so the
  // sixtieth stands, as it does for a rate of 0.
  for (Case c : {Case{0, kSixtieth}, Case{30, 33333}, Case{50, 20000}, Case{60, kSixtieth}, Case{144, kSixtieth}}) {
    PacerRig rig;
    rig.pacer.SetDisplay(c.refreshHz, false);
    EXPECT_EQ(rig.pacer.frameUs(), c.frameUs) << c.refreshHz;
    rig.Frame(1000);
    ASSERT_EQ(rig.sleeps.size(), 1u) << c.refreshHz;
    EXPECT_EQ(rig.sleeps[0], c.frameUs - 1000) << c.refreshHz;
  }
}

TEST(FramePacerTest, DoesNotSleepWhenVsyncPacesOrTheFrameRanLong) {
  struct Case {
    const char* name;
    int refreshHz;
    bool vsync;
    int64_t lengthUs;
    bool sleeps;
  };
  // With vsync on, 16600 µs is a little short of 16666 and still gets no sleep, and 6944 µs at 144
  // Hz is not stretched to a sixtieth. After only 300 µs the present cannot have waited, so the
  // pacer sleeps itself.
  for (Case c : {Case{"vsync waited a 60 Hz period", 60, true, 16600, false},
                 Case{"vsync waited a 144 Hz period", 144, true, 6944, false},
                 Case{"vsync at an unknown rate waited", 0, true, 16000, false},
                 Case{"a driver that claims vsync but does not wait", 60, true, 300, true},
                 Case{"a frame longer than a sixtieth", 60, false, 25000, false},
                 Case{"exactly a sixtieth", 60, false, kSixtieth, false}}) {
    PacerRig rig;
    rig.pacer.SetDisplay(c.refreshHz, c.vsync);
    rig.Frame(c.lengthUs);
    EXPECT_EQ(!rig.sleeps.empty(), c.sleeps) << c.name;
  }
}

TEST(FramePacerTest, AnOversleepShortensTheNextWaitAndALongFrameIsNotMadeUp) {
  PacerRig rig;
  rig.pacer.SetDisplay(60, false);
  rig.overshootUs = 300;
  rig.Frame(1000);
  rig.Frame(1000);
  ASSERT_EQ(rig.sleeps.size(), 2u);
  EXPECT_EQ(rig.sleeps[0], kSixtieth - 1000);
  // The second frame began 300 µs late, so its wait is 16666 - 1000 - 300 = 15366 µs.
  EXPECT_EQ(rig.sleeps[1], kSixtieth - 1000 - 300) << "the deadline, not the wake-up, starts a frame";
  rig.overshootUs = 0;
  rig.sleeps.clear();
  rig.Frame(50000);  // a long frame: no sleep, and no burst of unpaced frames after it
  rig.Frame(1000);
  // The schedule starts again after the long frame, so the next one waits its full 15666 µs.
  EXPECT_EQ(rig.sleeps, (std::vector<int64_t>{kSixtieth - 1000}));
}

}  // namespace
