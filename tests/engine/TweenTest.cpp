/*
 * Runs tweens, sequences, easing functions and animation curves and checks in which frame things
 * happen and which values come out. The fixture owns an engine and a ball object; its tests make
 * tweens, step the engine in frames of 0.01 s and read back transforms, flags set by callbacks or
 * lists of events stamped with frame numbers. A tween made between steps counts from the last
 * frame that ran, so its first step comes with the next one. The plain easing and curve tests call
 * the functions directly and need no engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Tintable.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/routine/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// In microseconds, so a frame is 0.01 s. The frame counts and half-way positions expected below
// all rest on this length.
constexpr int64_t kFrameUs = 10000;

// A coloured component, as sprite renderers and images will be.
class Tint : public Component, public Tintable {
  ENGINE_COMPONENT(Tint)

 public:
  engine::Color color() const override { return color_; }
  void SetColor(engine::Color c) override { color_ = c; }

 private:
  engine::Color color_{1, 1, 1, 1};
};

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { Log::SetStderr(false); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrameUs);
  }
  // Steps until done() holds; the number of frames it took, or -1 after max frames.
  int FramesUntil(const std::function<bool()>& done, int max = 1000) {
    // Counting starts at 1 because the step comes before the check: a result of 1 means the very
    // next frame, and done() is not asked before any step has run.
    for (int i = 1; i <= max; ++i) {
      engine.Step(kFrameUs);
      if (done()) return i;
    }
    return -1;
  }
  uint64_t frame() const { return engine.time().frameCount(); }

  // Declared before ball, whose initialiser calls it. It shares its name with the namespace, yet
  // engine::Color still works inside the tests, because lookup of a name before :: ignores
  // variables.
  Engine engine;
  GameObject* ball = engine.CreateObject("ball");
};

// ---- when a tween ends -------------------------------------------------------------------------

TEST_F(TweenTest, CompletesInTheFirstFrameAtItsEndAndNeverInItsOwnFrame) {
  struct Case {
    float seconds, delay;
    int frames;
  };
  // A tween ends in the first frame whose time reaches delay plus length: 0.2 s after a delay of
  // 0.1 s takes 30 frames. With both at zero it still takes one frame, never none.
  const Case cases[] = {{0.3f, 0, 30}, {0, 0, 1}, {0.15f, 0, 15}, {0.2f, 0.1f, 30}, {0, 0.5f, 50}};
  for (Case c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s after " << c.delay << " s");
    Frames(1);
    bool done = false;
    // The callback refers to a local of this loop pass, which works because FramesUntil below
    // waits for the tween to end before the pass does.
    Tweens::Move(ball, {5, 0, 0}, c.seconds).SetDelay(c.delay).OnComplete([&] { done = true; });
    EXPECT_EQ(FramesUntil([&] { return done; }), c.frames);
    EXPECT_EQ(ball->transform().position(), Vec3(5, 0, 0));
    // Puts the ball back, so that the next case has a distance to cover and its position check
    // means something.
    ball->transform().SetPosition({0, 0, 0});
  }
}

TEST_F(TweenTest, MadeDuringAFrameCountsFromThatFrame) {
  // A tween made in an Update hook of frame k with length 0 ends in frame k + 1.
  struct Maker : Component {
    ENGINE_COMPONENT(Maker)
   public:
    std::function<void()> once;
    void Update() override {
      // The exchange empties the hook before calling it, so it runs in one Update only, although
      // Update comes again in later frames.
      if (once) std::exchange(once, nullptr)();
    }
  };
  auto* maker = ball->AddComponent<Maker>();
  uint64_t made = 0, ended = 0;
  maker->once = [&] {
    made = frame();
    Tweens::Scale(ball, {2, 2, 2}, 0).OnComplete([&] { ended = frame(); });
  };
  Frames(3);
  EXPECT_EQ(ended, made + 1);
}

// Started together, a 0.3 s wait and a 0.3 s tween end in the same frame, the routine first.
struct Both : Component {
  ENGINE_COMPONENT(Both)
 public:
  std::vector<std::string>* events = nullptr;
  uint64_t startFrame = 0;
  // Static, with pointers as parameters: they are copied into the coroutine's own frame and can
  // still be used there after the Update that started it has returned. The list and the clock they
  // point to must live until the wait is over.
  static Routine Wait(std::vector<std::string>* events, const Time* time) {
    co_await WaitSeconds{0.3f};
    events->push_back("routine +" + std::to_string(time->frameCount()));
  }
  void Update() override {
    // A start frame other than zero also marks that both have been started, so later Updates do
    // nothing. This relies on the first Update seeing a frame count above zero.
    if (startFrame) return;
    const Time* time = &engine().time();
    startFrame = time->frameCount();
    StartRoutine(Wait(events, time));
    // A local copy lets the callback capture the list's pointer itself instead of this component.
    std::vector<std::string>* log = events;
    Tweens::Move(gameObject(), {1, 0, 0}, 0.3f).OnComplete([log, time] {
      log->push_back("tween +" + std::to_string(time->frameCount()));
    });
  }
};

TEST_F(TweenTest, RoutineWaitAndTweenOfOneLengthEndInOneFrameRoutineFirst) {
  std::vector<std::string> events;
  auto* both = ball->AddComponent<Both>();
  both->events = &events;
  Frames(30);  // the first of them starts both
  // Thirty frames are the starting one and 29 after it, only 0.29 s of waiting; the next frame
  // reaches 0.3 s.
  EXPECT_TRUE(events.empty());
  Frames(1);
  std::string end = "+" + std::to_string(both->startFrame + 30);
  EXPECT_EQ(events, (std::vector<std::string>{"routine " + end, "tween " + end}));
}

// ---- easing -------------------------------------------------------------------------------------

TEST(Ease, EveryNamedEaseHitsItsEndpointsAndItsShape) {
  struct Case {
    const char* name;
    Ease ease;
    float at03, at08;  // standard formulas at t = 0.3 and 0.8
  };
  const Case cases[] = {
      {"Linear", Ease::Linear, 0.3000000f, 0.8000000f},
      {"InSine", Ease::InSine, 0.1089935f, 0.6909830f},
      {"OutSine", Ease::OutSine, 0.4539905f, 0.9510565f},
      {"InOutSine", Ease::InOutSine, 0.2061074f, 0.9045085f},
      {"InQuad", Ease::InQuad, 0.0900000f, 0.6400000f},
      {"OutQuad", Ease::OutQuad, 0.5100000f, 0.9600000f},
      {"InOutQuad", Ease::InOutQuad, 0.1800000f, 0.9200000f},
      {"InCubic", Ease::InCubic, 0.0270000f, 0.5120000f},
      {"OutCubic", Ease::OutCubic, 0.6570000f, 0.9920000f},
      {"InOutCubic", Ease::InOutCubic, 0.1080000f, 0.9680000f},
      {"InQuart", Ease::InQuart, 0.0081000f, 0.4096000f},
      {"OutQuart", Ease::OutQuart, 0.7599000f, 0.9984000f},
      {"InOutQuart", Ease::InOutQuart, 0.0648000f, 0.9872000f},
      {"InQuint", Ease::InQuint, 0.0024300f, 0.3276800f},
      {"OutQuint", Ease::OutQuint, 0.8319300f, 0.9996800f},
      {"InOutQuint", Ease::InOutQuint, 0.0388800f, 0.9948800f},
      {"InExpo", Ease::InExpo, 0.0078125f, 0.2500000f},
      {"OutExpo", Ease::OutExpo, 0.8750000f, 0.9960938f},
      {"InOutExpo", Ease::InOutExpo, 0.0312500f, 0.9921875f},
      {"InCirc", Ease::InCirc, 0.0460608f, 0.4000000f},
      {"OutCirc", Ease::OutCirc, 0.7141428f, 0.9797959f},
      {"InOutCirc", Ease::InOutCirc, 0.1000000f, 0.9582576f},
      {"InBack", Ease::InBack, -0.0801995f, 0.2941978f},
      {"OutBack", Ease::OutBack, 0.9071323f, 1.0464506f},
      {"InOutBack", Ease::InOutBack, -0.0788335f, 1.0925557f},
      {"InElastic", Ease::InElastic, -0.0039062f, -0.1250000f},
      {"OutElastic", Ease::OutElastic, 0.8750000f, 1.0019531f},
      {"InOutElastic", Ease::InOutElastic, 0.0239389f, 1.0039062f},
      {"InBounce", Ease::InBounce, 0.0693750f, 0.6975000f},
      {"OutBounce", Ease::OutBounce, 0.6806250f, 0.9400000f},
      {"InOutBounce", Ease::InOutBounce, 0.0450000f, 0.8862500f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EaseByName(c.name), c.ease);
    // The two ends are compared exactly, while values between them may be off by 2e-6 from
    // rounding.
    EXPECT_EQ(Evaluate(c.ease, 0), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1), 1.0f);
    // For example, InQuad at 0.3 is 0.3 squared, 0.09, and OutQuad is 1 - 0.7 squared, 0.51. Only
    // the progress passed in is clamped, not the result: OutBack gives about 1.046 at 0.8 and
    // InBack about -0.08 at 0.3, overshoot that the shape needs.
    EXPECT_NEAR(Evaluate(c.ease, 0.3f), c.at03, 2e-6);
    EXPECT_NEAR(Evaluate(c.ease, 0.8f), c.at08, 2e-6);
    // Out of range progress is clamped.
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
  }
}

TEST(Ease, UnknownNamesFallBackToTheDefault) {
  Log::SetStderr(false);
  // The capture must receive warnings even while output to stderr is off.
  LogCapture log;
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  EXPECT_EQ(EaseByName("Wobble"), Ease::OutQuad);
  EXPECT_EQ(EaseByName("outquad"), Ease::OutQuad);  // names are exact
  EXPECT_EQ(EaseByName("linear"), Ease::OutQuad);
  EXPECT_TRUE(log.Contains("Wobble"));
  // The setting is static and would otherwise stay changed after this test.
  Log::SetStderr(true);
}

TEST_F(TweenTest, NewTweensUseTheDefaultEaseAndSetEaseChangesIt) {
  Frames(1);
  Tweens::Move(ball, {4, 0, 0}, 0.3f);
  GameObject* other = engine.CreateObject("other");
  Tweens::Move(other, {4, 0, 0}, 0.3f).SetEase(Ease::InQuad);
  Frames(15);  // half way
  EXPECT_EQ(ball->transform().position().x, 3.0f);   // OutQuad(0.5) = 0.75
  EXPECT_EQ(other->transform().position().x, 1.0f);  // InQuad(0.5) = 0.25
}

// ---- curves -------------------------------------------------------------------------------------

TEST(AnimationCurve, HermiteBetweenKeysHeldOutside) {
  // The arguments are time and value of the first key, then of the second. The line rises from 0
  // to 2 over one unit of time, so a quarter of it gives 0.5.
  AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
  EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
  EXPECT_EQ(line.Evaluate(-3), 0.0f);
  EXPECT_EQ(line.Evaluate(7), 2.0f);

  // From 10 at time 1 to 20 at time 3. Time 1.5 is a quarter of the way, where the smooth step is
  // 0.1875 - 0.03125 = 0.15625, which gives 11.5625.
  AnimationCurve s = AnimationCurve::EaseInOut(1, 10, 3, 20);
  EXPECT_FLOAT_EQ(s.Evaluate(2), 15);
  EXPECT_FLOAT_EQ(s.Evaluate(1.5f), 10 + 10 * 0.15625f);  // 3s^2 - 2s^3 at s = 0.25
  EXPECT_EQ(s.Evaluate(0), 10.0f);
  EXPECT_EQ(s.Evaluate(4), 20.0f);

  // Tangents scale with the segment's length; keys given out of order are sorted.
  AnimationCurve k({{2, 1, 1, 0}, {0, 0, 0, 1}});
  // s = 0.5, dt = 2: h10 * dt * out0 + h01 * v1 + h11 * dt * in1 = 0.125 * 2 + 0.5 - 0.125 * 2
  EXPECT_FLOAT_EQ(k.Evaluate(1), 0.5f);
  // s = 0.25: 0.140625 * 2 + 0.15625 - 0.046875 * 2
  EXPECT_FLOAT_EQ(k.Evaluate(0.5f), 0.34375f);

  // A key holds time, value, incoming slope and outgoing slope. With flat slopes, the middle of a
  // segment is the mean of its two keys, so both 0.25 and 0.75 give 0.5.
  AnimationCurve peak({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  EXPECT_FLOAT_EQ(peak.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(peak.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(peak.Evaluate(0.75f), 0.5f);

  // A curve without keys evaluates to 0 instead of failing.
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  // Both keys share time 1, so the segment has no length to divide by. Even after it the answer is
  // 4, the first key's value, not 9.
  EXPECT_EQ(AnimationCurve::Linear(1, 4, 1, 9).Evaluate(5), 4.0f);
}

TEST_F(TweenTest, ACurveEaseShapesTheTweenAndItsEndValue) {
  Frames(1);
  ball->transform().SetPosition({2, 0, 0});
  // A punch: out to the target and back again.
  AnimationCurve punch({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  bool done = false;
  Tweens::Move(ball, {6, 0, 0}, 0.2f).SetEase(punch).OnComplete([&] { done = true; });
  Frames(10);
  // Half of the 0.2 s is gone, which is the curve's middle key with value 1, so the ball is at the
  // target.
  EXPECT_FLOAT_EQ(ball->transform().position().x, 6);
  Frames(10);
  EXPECT_TRUE(done);
  // The curve ends on 0, so the finished tween leaves the ball at 2 + 0 * 4 = 2. Completing does
  // not force the target where the ease ends elsewhere.
  EXPECT_FLOAT_EQ(ball->transform().position().x, 2);
}

// ---- values -------------------------------------------------------------------------------------

TEST_F(TweenTest, EveryKindOfValueEndsExactlyOnItsTarget) {
  auto* tint = ball->AddComponent<Tint>();
  auto* rect = ball->AddComponent<RectTransform>();
  GameObject* child = engine.CreateObject("child", ball);
  ball->transform().SetPosition({0.1f, 0.1f, 0});
  child->transform().SetLocalPosition({0.3f, 0, 0});
  // Start and end values for which a plain lerp at 1 misses the end by a rounding step.
  float f = 0.3f;
  Vec2 v2{2.7f, -0.4f};
  tint->SetColor({0.1f, 0.2f, 0.3f, 0.9f});
  Frames(1);

  Tweens::LocalMove(ball, {0.7f, 0.3f, 0}, 0.3f).SetEase(Ease::OutBack);
  Tweens::Move(child, {0.7f, 0.9f, 0}, 0.3f);  // after its parent's move, which it must not undo
  Tweens::Scale(child, {1.7f, 0.3f, 1}, 0.3f).SetEase(Ease::InOutElastic);
  Tweens::AnchorPos(rect, {0.7f, -3.3f}, 0.3f);
  Tweens::Fade(tint, 0.3f, 0.3f).SetEase(Ease::Linear);
  // The getter supplies the start value and the setter receives each step's value, so the captured
  // variable must outlive the tween. The first argument sets nothing here: it is the target whose
  // life the tween is tied to.
  Tweens::To(tint, [&] { return f; }, [&](float x) { f = x; }, 0.05f, 0.3f);
  Tweens::To(ball, [&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2(0.7f, 0.7f), 0.3f);
  Frames(30);

  // Values that are set directly are compared exactly. The child's world position is worked out
  // through its parent's transform, so it gets a tolerance.
  EXPECT_EQ(ball->transform().localPosition(), Vec3(0.7f, 0.3f, 0));
  // The world move ran alongside its parent's move; it ends where it was sent, to rounding.
  EXPECT_NEAR(child->transform().position().x, 0.7f, 1e-6);
  EXPECT_NEAR(child->transform().position().y, 0.9f, 1e-6);
  EXPECT_EQ(child->transform().localScale(), Vec3(1.7f, 0.3f, 1));
  EXPECT_EQ(rect->anchoredPosition(), Vec2(0.7f, -3.3f));
  EXPECT_EQ(tint->color(), engine::Color(0.1f, 0.2f, 0.3f, 0.3f));  // a fade keeps the channels
  EXPECT_EQ(f, 0.05f);
  EXPECT_EQ(v2, Vec2(0.7f, 0.7f));

  Frames(1);
  Vec3 v3{1, 2, 3};
  Tweens::Color(tint, {0.5f, 0.25f, 0, 1}, 0.2f).SetEase(Ease::Linear);
  Tweens::To(ball, [&] { return v3; }, [&](Vec3 x) { v3 = x; }, Vec3(3, 2, 1), 0.2f).SetEase(Ease::Linear);
  Frames(10);
  // Half way with a linear ease: red goes from 0.1 to 0.5 and stands at 0.3. Alpha starts from the
  // 0.3 the fade left and stands at 0.65.
  EXPECT_NEAR(tint->color().r, 0.3f, 1e-6);
  EXPECT_NEAR(tint->color().a, 0.65f, 1e-6);
  EXPECT_EQ(v3, Vec3(2, 2, 2));
  Frames(10);
  EXPECT_EQ(tint->color(), engine::Color(0.5f, 0.25f, 0, 1));
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  Frames(1);
  Tweens::Move(ball, {10, 0, 0}, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear);
  Frames(5);
  EXPECT_EQ(ball->transform().position().x, 0);  // waiting: the tween leaves it alone
  ball->transform().SetPosition({5, 0, 0});       // someone else moves it meanwhile
  Frames(10);                                     // 0.15 s: half way from 5
  // A start value read when the tween was made would have been 0 and given 5 here.
  EXPECT_FLOAT_EQ(ball->transform().position().x, 7.5f);
  Frames(5);
  EXPECT_EQ(ball->transform().position().x, 10);

  // Without a delay the start value is read at the first step, not when the tween is made.
  Tweens::Move(ball, {20, 0, 0}, 0.1f).SetEase(Ease::Linear);
  ball->transform().SetPosition({0, 0, 0});
  Frames(5);
  // Half way from 0 to 20. Had the start been read on creation, when the ball stood at 10, this
  // would be 15.
  EXPECT_FLOAT_EQ(ball->transform().position().x, 10);
}

TEST_F(TweenTest, OnUpdateRunsEveryStepAfterTheDelayAndBeforeOnComplete) {
  Frames(1);
  uint64_t made = frame();
  std::vector<std::string> events;
  Tweens::Scale(ball, {2, 2, 2}, 0.05f)
      .SetDelay(0.02f)
      .OnUpdate([&] { events.push_back("update " + std::to_string(frame() - made)); })
      .OnComplete([&] { events.push_back("complete " + std::to_string(frame() - made)); });
  Frames(10);
  // The delay of 0.02 s ends in frame 2, which already counts as a step, with no progress yet. The
  // 0.05 s of motion then end in frame 7, where the last update precedes the completion.
  EXPECT_EQ(events, (std::vector<std::string>{"update 2", "update 3", "update 4", "update 5", "update 6",
                                              "update 7", "complete 7"}));
}

// ---- clocks -------------------------------------------------------------------------------------

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeIsStopped) {
  GameObject* other = engine.CreateObject("other");
  Frames(1);
  engine.time().SetTimeScale(0);
  bool realDone = false, gameDone = false;
  // Passing true to SetUpdate puts the tween on real time, which goes on while the time scale is
  // 0.
  Tweens::Move(ball, {3, 0, 0}, 0.3f).SetUpdate(true).OnComplete([&] { realDone = true; });
  Tweens::Move(other, {3, 0, 0}, 0.3f).OnComplete([&] { gameDone = true; });
  EXPECT_EQ(FramesUntil([&] { return realDone; }), 30);
  EXPECT_EQ(ball->transform().position().x, 3);
  Frames(50);
  EXPECT_FALSE(gameDone);
  EXPECT_EQ(other->transform().position().x, 0);

  engine.time().SetTimeScale(0.5f);  // the game-time one now needs 60 more frames
  // At half speed a frame adds 0.005 s, so 0.3 s take 60 frames. That it needs all 60 shows that
  // the 80 frames at scale 0 added nothing.
  EXPECT_EQ(FramesUntil([&] { return gameDone; }), 60);
}

// ---- killing ------------------------------------------------------------------------------------

TEST_F(TweenTest, KillWithoutCompletingStopsWhereItIs) {
  Frames(1);
  int completes = 0;
  TweenHandle h = Tweens::Move(ball, {4, 0, 0}, 0.3f).OnComplete([&] { ++completes; });
  Frames(15);
  EXPECT_TRUE(h.IsActive());
  EXPECT_TRUE(h.IsPlaying());
  h.Kill();
  EXPECT_FALSE(h.IsActive());
  Frames(30);
  // Half way on the default OutQuad is 0.75 * 4 = 3, and the 30 frames after the kill do not
  // change it.
  EXPECT_EQ(ball->transform().position().x, 3);
  EXPECT_EQ(completes, 0);
  h.Kill(true);  // over: does nothing
  EXPECT_EQ(completes, 0);
  // The manager no longer counts the killed tween either.
  EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, KillCompletingSetsTheEndValueThenRunsOnCompleteOnce) {
  Frames(1);
  std::vector<std::string> events;
  // Declared ahead of the tween so that the callback can capture it by reference; by the time the
  // callback runs, the assignment below has filled it in.
  TweenHandle h;
  h = Tweens::Move(ball, {4, 0, 0}, 0.3f).SetDelay(1).OnComplete([&] {
    // The handle already reports the tween as over inside its own OnComplete.
    events.push_back("complete at " + std::to_string(ball->transform().position().x) +
                     (h.IsActive() ? " active" : " over"));
  });
  Frames(3);
  EXPECT_FALSE(h.IsPlaying());  // still in its delay
  // No step has moved the ball yet, but completing skips the rest of the delay and sets the end
  // value before the callback reads it.
  h.Kill(true);
  h.Kill(true);
  // The tween would have ended by itself after 1.3 s, or 130 frames. Running well past that shows
  // that it does not complete a second time.
  Frames(200);
  EXPECT_EQ(events, (std::vector<std::string>{"complete at 4.000000 over"}));
}

TEST_F(TweenTest, ATweenMayKillItselfFromItsOwnCallback) {
  Frames(1);
  int updates = 0, completes = 0;
  TweenHandle h;
  h = Tweens::Move(ball, {4, 0, 0}, 0.3f)
          .OnUpdate([&] {
            // Completing from inside OnUpdate sets the end value and runs OnComplete once; the
            // step that is under way must not complete it again.
            if (++updates == 3) h.Kill(true);
          })
          .OnComplete([&] { ++completes; });
  Frames(40);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(ball->transform().position().x, 4);

  // Killed from inside its setter: that step's OnUpdate and any later step do not run.
  int sets = 0;
  updates = 0;
  TweenHandle k;
  k = Tweens::To(ball, [] { return 0.0f; }, [&](float) {
        if (++sets == 2) k.Kill();
      }, 1.0f, 0.3f).OnUpdate([&] { ++updates; });
  Frames(40);
  EXPECT_EQ(sets, 2);
  // The first step made one set and one update. The second was cut off in its setter, so its
  // update is missing.
  EXPECT_EQ(updates, 1);
}

TEST_F(TweenTest, KillAllOfTakesTheObjectsAndItsComponentsTweensOnly) {
  auto* tint = ball->AddComponent<Tint>();
  GameObject* other = engine.CreateObject("other");
  Frames(1);
  int completes = 0;
  auto count = [&] { ++completes; };
  TweenHandle move = Tweens::Move(ball, {4, 0, 0}, 0.3f).OnComplete(count);
  TweenHandle fade = Tweens::Fade(tint, 0, 0.3f).OnComplete(count);
  TweenHandle keep = Tweens::Move(other, {4, 0, 0}, 0.3f);
  Frames(10);
  engine.tweens().KillAllOf(ball);
  EXPECT_FALSE(move.IsActive());
  // The fade targets the Tint component, not the object, yet it goes with the object that owns the
  // component.
  EXPECT_FALSE(fade.IsActive());
  EXPECT_TRUE(keep.IsActive());
  EXPECT_EQ(completes, 0);

  Tweens::Move(ball, {9, 0, 0}, 0.3f).OnComplete(count);
  Frames(1);
  // With true, the tween jumps to its end and completes within the call. The count becomes 1 and
  // not more, because the two tweens killed above were dropped without completing.
  Tweens::KillTweensOf(ball, true);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(ball->transform().position().x, 9);
}

// ---- targets ------------------------------------------------------------------------------------

TEST_F(TweenTest, ATweenDiesSilentlyWithItsObject) {
  Frames(1);
  int calls = 0;
  TweenHandle h = Tweens::Move(ball, {4, 0, 0}, 0.3f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  Frames(5);
  // The five frames so far have run OnUpdate, so counting starts afresh before the object is
  // destroyed.
  calls = 0;
  engine.Destroy(ball);
  EXPECT_FALSE(h.IsActive());  // marked for destruction is dead enough
  Frames(40);
  EXPECT_EQ(calls, 0);
  // Asking a dead tween to complete must not bring its callbacks back.
  h.Kill(true);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, ATweenDiesWithItsComponentOrAChildObject) {
  auto* tint = ball->AddComponent<Tint>();
  GameObject* child = engine.CreateObject("child", ball);
  Frames(1);
  int completes = 0;
  float value = 0;
  Tweens::To(tint, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.3f).OnComplete([&] {
    ++completes;
  });
  TweenHandle childMove = Tweens::LocalMove(child, {1, 1, 0}, 0.3f).OnComplete([&] { ++completes; });
  Frames(5);
  engine.Destroy(tint);
  engine.Destroy(child);
  // A component marked for destruction still counts until the end of the frame removes it.
  Frames(1);
  // Taken after the frame that removes the component. From here on the setter must not run, even
  // though the variable it writes to still exists.
  float reached = value;
  Frames(40);
  EXPECT_EQ(value, reached);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(childMove.IsActive());
}

TEST_F(TweenTest, ATweenOnNothingIsAnEmptyHandle) {
  LogCapture log;
  // The chained call has to work on the empty handle as well, and its callback must be dropped:
  // FAIL would report it if it ever ran, even on Kill(true).
  TweenHandle h = Tweens::Move(nullptr, {1, 1, 1}, 0.3f).OnComplete([] { FAIL(); });
  EXPECT_FALSE(h.IsActive());
  h.Kill(true);
  Frames(40);
  EXPECT_TRUE(log.Contains("no target"));
}

// ---- sequences ----------------------------------------------------------------------------------

TEST_F(TweenTest, SequenceRunsItsStepsInTimelineOrder) {
  GameObject* other = engine.CreateObject("other");
  Frames(1);
  uint64_t made = frame();
  std::vector<std::string> events;
  auto note = [&](std::string what) { events.push_back(what + " " + std::to_string(frame() - made)); };

  Sequence s = Tweens::NewSequence(engine);
  // The timeline in seconds: a runs from 0 to 0.1, where the callback follows, and the interval
  // lasts to 0.15. Then b runs to 0.25, and the joined scale starts together with b and runs to
  // 0.35. The inserted move takes 0.02 to 0.03, whatever was appended before it. The sequence ends
  // with the step that ends last, in frame 35.
  s.Append(Tweens::Move(ball, {1, 0, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([&] { note("a"); }))
      .AppendCallback([&] { note("callback"); })
      .AppendInterval(0.05f)
      // Starts where the first move left the ball, not where the ball was when it was made.
      .Append(Tweens::Move(ball, {3, 0, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([&] { note("b"); }))
      .Join(Tweens::Scale(other, {2, 2, 2}, 0.2f).OnComplete([&] { note("joined"); }))
      .Insert(0.02f, Tweens::LocalMove(other, {0, 5, 0}, 0.01f).OnComplete([&] { note("inserted"); }));
  s.OnComplete([&] { note("sequence"); });
  EXPECT_EQ(engine.tweens().activeCount(), 1u);  // the sequence owns the rest

  Frames(20);  // 0.2 s: half way through b
  // b starts at 1, where a left the ball, so half way to 3 is 2.
  EXPECT_FLOAT_EQ(ball->transform().position().x, 2);
  Frames(15);
  // Events of one frame keep their timeline order, so a comes before the callback placed at its
  // end, and the sequence's own OnComplete comes last.
  EXPECT_EQ(events, (std::vector<std::string>{"inserted 3", "a 10", "callback 10", "b 25", "joined 35",
                                              "sequence 35"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceKillCompletingFinishesTheRestInOrder) {
  Frames(1);
  std::vector<std::string> events;
  Sequence s = Tweens::NewSequence(engine);
  s.Append(Tweens::Move(ball, {1, 0, 0}, 0.1f).OnComplete([&] { events.push_back("a"); }))
      .AppendCallback([&] { events.push_back("callback"); })
      .Append(Tweens::Move(ball, {3, 0, 0}, 0.1f).OnComplete([&] { events.push_back("b"); }));
  s.OnComplete([&] { events.push_back("sequence"); });
  // At 0.15 s the first move and the callback are over and the second move is half way.
  Frames(15);
  EXPECT_EQ(events, (std::vector<std::string>{"a", "callback"}));
  // Only what is left gets finished: a and the callback do not run again, b is set to its end and
  // completes, then the sequence does.
  s.Kill(true);
  EXPECT_EQ(events, (std::vector<std::string>{"a", "callback", "b", "sequence"}));
  EXPECT_EQ(ball->transform().position().x, 3);
}

TEST_F(TweenTest, SequenceDiesWithAnyOfItsTargetsAndRunsNothingMore) {
  GameObject* other = engine.CreateObject("other");
  Frames(1);
  int calls = 0;
  Sequence s = Tweens::NewSequence(engine);
  s.Append(Tweens::Move(ball, {1, 0, 0}, 0.1f))
      .AppendCallback([&] { ++calls; })
      .Append(Tweens::Move(other, {1, 0, 0}, 0.1f));
  s.OnComplete([&] { ++calls; });
  Frames(5);
  // The first move is half way here. Losing its target ends the whole sequence, including the
  // callback and the later step on other, whose object is still alive.
  engine.Destroy(ball);
  Frames(40);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(other->transform().position().x, 0);

  // Recycling an object (KillAllOf) stops a sequence that moves it, so it cannot move the next spawn.
  Sequence t = Tweens::NewSequence(engine);
  t.Append(Tweens::Move(other, {5, 0, 0}, 0.3f));
  Frames(3);
  engine.tweens().KillAllOf(other);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, SequenceRunsOnRealTimeAndRefusesLateOrForeignSteps) {
  LogCapture log;
  Frames(1);
  engine.time().SetTimeScale(0);
  int done = 0;
  // Made on game time, which is stopped, so it does not move. The frame that follows still makes
  // it a tween running on its own, which a sequence will not take over.
  TweenHandle started = Tweens::Move(ball, {9, 9, 0}, 1);
  Frames(1);
  Sequence s = Tweens::NewSequence(engine);
  s.Append(Tweens::Scale(ball, {2, 2, 2}, 0.1f)).SetUpdate(true);
  s.Append(started);  // already moving on its own: refused
  EXPECT_TRUE(log.Contains("not added"));
  s.OnComplete([&] { ++done; });
  Frames(1);
  s.AppendCallback([&] { done += 100; });  // the sequence has started: refused
  // One frame has already run since the sequence was made, so nine more complete its 0.1 s of real
  // time.
  EXPECT_EQ(FramesUntil([&] { return done > 0; }), 9);
  // Had the late callback been accepted, its 100 would show up here.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(ball->transform().localScale(), Vec3(2, 2, 2));
  // Being refused by the sequence leaves the tween running on its own instead of killing it.
  EXPECT_TRUE(started.IsActive());
}

TEST_F(TweenTest, AnEmptySequenceCompletesInTheNextFrame) {
  Frames(1);
  uint64_t made = frame(), ended = 0;
  // The returned handle is dropped at once and the sequence still runs, so its life does not hang
  // on the handle. With no steps its length is zero, and it ends like a tween of zero length, one
  // frame after the frame it was made in.
  Tweens::NewSequence(engine).OnComplete([&] { ended = frame(); });
  Frames(2);
  EXPECT_EQ(ended, made + 1);
}

}  // namespace
