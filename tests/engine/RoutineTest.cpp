/*
 * Steps an engine by hand and checks in which frame suspended coroutines resume. A test starts
 * routines on a component; the first segment runs inside StartRoutine and later ones inside
 * engine.Step, and the routines leave marks in vectors that the test compares between steps.
 * Waits, stopping, resume order and inactive owners are checked this way. The last test drives a
 * bare RoutineScheduler without an engine, to see what its destructor does with routines that
 * still wait.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using engine::Engine;
using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::WaitRealSeconds;
using engine::WaitSeconds;
using engine::WaitUntil;

namespace {

struct Owner : engine::Component {
  ENGINE_COMPONENT(Owner)
};

// Frames run at 0.01 s, so the waits used here are whole frames.
class RoutineTest : public ::testing::Test {
 protected:
  // Declared before the engine so that it is destroyed after it: routines held by the engine keep
  // pointers to this vector.
  std::vector<std::string> marks;
  Engine engine;
  // Its initializer uses the engine, so it has to stay declared below it.
  Owner* owner = engine.CreateObject("owner")->AddComponent<Owner>();

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(10000);
  }
  uint64_t frame() const { return engine.time().frameCount(); }
};

// One mark means the routine was started, two that its wait ended. The vector is passed by pointer
// and must outlive the routine.
Routine MarkAfter(std::vector<std::string>* marks, float seconds, bool real) {
  marks->push_back("begin");
  if (real)
    co_await WaitRealSeconds{seconds};
  else
    co_await WaitSeconds{seconds};
  marks->push_back("end");
}

// The wait counts from the time of the start: 0.01 + 0.3 = 0.31, which the 31st frame reaches.
// Counted from zero it would end a frame early.
TEST_F(RoutineTest, FirstSegmentRunsAtOnceAndGameWaitEndsOnItsFrame) {
  Frames(1);  // frame 0, time 0.01
  owner->StartRoutine(MarkAfter(&marks, 0.3f, false));
  EXPECT_EQ(marks, (std::vector<std::string>{"begin"}));
  Frames(29);  // time 0.30: not yet 0.31
  EXPECT_EQ(marks.size(), 1u);
  Frames(1);  // time 0.31
  EXPECT_EQ(marks.size(), 2u);
}

TEST_F(RoutineTest, WaitOfZeroAndNextFrameResumeInTheNextFrameNeverTheSame) {
  struct Starter : engine::Component {
    ENGINE_COMPONENT(Starter)
   public:
    std::vector<uint64_t>* resumedAt = nullptr;
    bool started = false;
    void Update() override {
      // Update runs again in later frames; without this guard each would start another routine and
      // add more entries to resumedAt.
      if (started) return;
      started = true;
      StartRoutine(Run(resumedAt, &engine()));
    }
    static Routine Run(std::vector<uint64_t>* at, Engine* e) {
      co_await WaitSeconds{0};
      at->push_back(e->time().frameCount());
      co_await NextFrame{};
      at->push_back(e->time().frameCount());
    }
  };
  std::vector<uint64_t> resumedAt;
  engine.CreateObject("s")->AddComponent<Starter>()->resumedAt = &resumedAt;
  Frames(1);  // started in the first frame's Update; that frame's routines phase must not resume it
  EXPECT_TRUE(resumedAt.empty());
  Frames(2);
  EXPECT_EQ(resumedAt, (std::vector<uint64_t>{2, 3}));
}

TEST_F(RoutineTest, GameWaitsStopAtTimeScaleZeroRealWaitsGoOn) {
  owner->StartRoutine(MarkAfter(&marks, 0.05f, false));
  std::vector<std::string> real;
  owner->StartRoutine(MarkAfter(&real, 0.05f, true));
  // Both routines began at time 0. During the ten frames at scale zero game time stays there,
  // while the real wait ends after five. The game wait still needs its full 0.05, five more frames
  // once the scale is 1.
  engine.time().SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(marks.size(), 1u);
  EXPECT_EQ(real.size(), 2u);
  engine.time().SetTimeScale(1);
  Frames(5);
  EXPECT_EQ(marks.size(), 2u);
}

TEST_F(RoutineTest, WaitUntilAndWaitForAnotherRoutine) {
  int flag = 0;
  // State comes in as parameters, which are copied into the coroutine frame; captures would stay
  // in the closure object and last only as long as it does.
  auto waiter = [](int* f, std::vector<std::string>* m) -> Routine {
    co_await WaitUntil{[f] { return *f == 1; }};
    m->push_back("flag");
  };
  owner->StartRoutine(waiter(&flag, &marks));
  Frames(3);
  EXPECT_TRUE(marks.empty());
  flag = 1;
  Frames(1);
  EXPECT_EQ(marks, (std::vector<std::string>{"flag"}));

  marks.clear();
  RoutineHandle inner = owner->StartRoutine(MarkAfter(&marks, 0.02f, false));
  auto outer = [](RoutineHandle h, std::vector<std::string>* m) -> Routine {
    co_await h;
    m->push_back("after inner");
  };
  owner->StartRoutine(outer(inner, &marks));
  Frames(2);  // inner ends in the second frame; outer resumes after it in the same phase
  EXPECT_EQ(marks, (std::vector<std::string>{"begin", "end", "after inner"}));
}

// Each wait of 0.02 needs two frames, so the three stepped would be enough to add "end". A size of
// 1 is the "begin" pushed inside StartRoutine.
TEST_F(RoutineTest, StopOneStopAllAndOwnerDeactivationOrDestruction) {
  RoutineHandle a = owner->StartRoutine(MarkAfter(&marks, 0.02f, false));
  std::vector<std::string> other;
  owner->StartRoutine(MarkAfter(&other, 0.02f, false));
  owner->StopRoutine(a);
  Frames(3);
  EXPECT_EQ(marks.size(), 1u) << "stopped routine never resumes";
  EXPECT_EQ(other.size(), 2u);

  marks.clear();
  owner->StartRoutine(MarkAfter(&marks, 0.02f, false));
  owner->StopAllRoutines();
  Frames(3);
  EXPECT_EQ(marks.size(), 1u);

  marks.clear();
  owner->StartRoutine(MarkAfter(&marks, 0.02f, false));
  owner->gameObject()->SetActive(false);
  // Active again before any frame runs, so a routine that was merely paused would go on and add
  // its second mark.
  owner->gameObject()->SetActive(true);
  Frames(3);
  EXPECT_EQ(marks.size(), 1u) << "deactivation stops routines for good";

  marks.clear();
  owner->StartRoutine(MarkAfter(&marks, 0.02f, false));
  engine.Destroy(owner->gameObject());
  Frames(3);
  EXPECT_EQ(marks.size(), 1u);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, RoutineMayStopItselfAndStartOthers) {
  struct Self {
    // The handle comes by pointer because it is assigned only after Run has been called; a copy
    // taken at the call would still be the empty one. It is read after the first wait, when the
    // assignment is done.
    static Routine Run(Owner* o, RoutineHandle* self, std::vector<std::string>* m) {
      co_await NextFrame{};
      o->StartRoutine(MarkAfter(m, 0, false));
      // The frame is still executing here, so it can be freed only once it has suspended. The code
      // runs on to the next co_await and is not resumed from there.
      o->StopRoutine(*self);
      co_await NextFrame{};
      m->push_back("not reached");
    }
  };
  RoutineHandle self;
  self = owner->StartRoutine(Self::Run(owner, &self, &marks));
  Frames(4);
  EXPECT_EQ(marks, (std::vector<std::string>{"begin", "end"}));
}

// The argument MarkAfter(...) is evaluated before StartRoutine can refuse it, so empty marks also
// show that calling a routine function runs none of its body.
TEST_F(RoutineTest, InactiveComponentStartsNothing) {
  owner->gameObject()->SetActive(false);
  EXPECT_FALSE(owner->StartRoutine(MarkAfter(&marks, 0, false)).valid());
  EXPECT_TRUE(marks.empty());
}

TEST_F(RoutineTest, ManyRoutinesResumeInStartOrder) {
  auto tagged = [](int i, std::vector<std::string>* m) -> Routine {
    co_await NextFrame{};
    m->push_back(std::to_string(i));
  };
  for (int i = 0; i < 5; ++i) owner->StartRoutine(tagged(i, &marks));
  Frames(1);
  EXPECT_EQ(marks, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}

// Counts the deaths of a routine's frame, and may stop another routine as it dies.
struct ExitGuard {
  int* exits;
  engine::RoutineScheduler* scheduler = nullptr;
  const RoutineHandle* stop = nullptr;
  ~ExitGuard() {
    ++*exits;
    if (scheduler) scheduler->Stop(*stop);
  }
};

Routine Guarded(int* exits, engine::RoutineScheduler* scheduler, const RoutineHandle* stop) {
  // Lives in the coroutine frame across the wait, so its destructor runs even when the frame is
  // destroyed without being resumed.
  ExitGuard guard{exits, scheduler, stop};
  co_await NextFrame{};
}

TEST(RoutineSchedulerTest, TeardownFreesEachRoutineOnceWhenALocalStopsAnEarlierOne) {
  engine::Time time;
  Owner owner;
  int exits = 0;
  // Outside the scheduler's block because the second routine's guard reads it through a pointer
  // while the scheduler is being destroyed.
  RoutineHandle first;
  {
    engine::RoutineScheduler scheduler(time);
    first = scheduler.Start(owner, Guarded(&exits, nullptr, nullptr));
    scheduler.Start(owner, Guarded(&exits, &scheduler, &first));
    // No frame is stepped, so both routines are still waiting when the block ends.
    ASSERT_EQ(scheduler.count(), 2u);
  }
  EXPECT_EQ(exits, 2);
}

}  // namespace
