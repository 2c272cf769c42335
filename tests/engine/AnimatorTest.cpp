/*
 * Checks a state machine that moves between named states by conditions on parameters, by exit time
 * or by a direct Play. Tests give the animator a controller, set parameters, step the engine in
 * fixed frames, then read back the current state, its normalized time and the triggers still set.
 * State ends arrive through a callback, which the fixture collects in a list. Since timing is
 * counted in whole frames, many checks stop one frame short of a change and then step across it.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/log/LogCapture.h"

using engine::Animator;
using engine::Engine;
using engine::GameObject;
using Op = Animator::ConditionOp;

namespace {

// Frames run at 0.01 s, so the state lengths used here are whole frames.
class AnimatorTest : public ::testing::Test {
 protected:
  // Declaration order matters here: the object is made by the engine and the animator by the
  // object, so each initializer needs the member above it.
  Engine engine;
  GameObject* object = engine.CreateObject("ball");
  Animator* animator = object->AddComponent<Animator>();
  // Names of ended states in the order they were reported, repeats included.
  std::vector<std::string> ended;

  void SetUp() override {
    // A test that assigns its own callback replaces this one, and the list then stays empty.
    animator->onStateEnd = [this](const std::string& state) { ended.push_back(state); };
  }
  void Frames(int n) {
    // Step takes microseconds: 10000 is 0.01 s.
    for (int i = 0; i < n; ++i) engine.Step(10000);
  }
};

TEST_F(AnimatorTest, ParametersAreCreatedWhenSetAndReadBack) {
  EXPECT_FALSE(animator->GetBool("Move"));
  EXPECT_EQ(animator->GetInteger("Count"), 0);
  EXPECT_EQ(animator->GetFloat("HitIndex"), 0.0f);
  EXPECT_FALSE(animator->IsTriggerSet("Hit"));

  animator->SetBool("Move", true);
  animator->SetInteger("Count", -7);
  animator->SetFloat("HitIndex", 3.0f);
  animator->SetFloat("Speed", 0.1f);
  animator->SetTrigger("Hit");
  EXPECT_TRUE(animator->GetBool("Move"));
  EXPECT_EQ(animator->GetInteger("Count"), -7);
  EXPECT_EQ(animator->GetFloat("HitIndex"), 3.0f);
  // An exact comparison on purpose: 0.1 has no exact binary form, so a detour through another
  // representation could show here.
  EXPECT_EQ(animator->GetFloat("Speed"), 0.1f) << "floats read back exactly";
  EXPECT_TRUE(animator->IsTriggerSet("Hit"));

  animator->SetBool("Move", false);
  animator->ResetTrigger("Hit");
  EXPECT_FALSE(animator->GetBool("Move"));
  EXPECT_FALSE(animator->IsTriggerSet("Hit"));
}

TEST_F(AnimatorTest, SettingAParameterAsAnotherKindWarnsAndKeepsIt) {
  animator->SetBool("Move", true);
  // Capturing starts after the valid set, so the warning must come from the mismatched calls. The
  // first set fixes a parameter's kind, and later sets of another kind leave its value alone.
  engine::LogCapture log;
  animator->SetFloat("Move", 2.0f);
  animator->SetTrigger("Move");
  EXPECT_TRUE(animator->GetBool("Move"));
  EXPECT_EQ(animator->GetFloat("Move"), 0.0f) << "read as another kind: the default";
  EXPECT_FALSE(animator->IsTriggerSet("Move"));
  EXPECT_TRUE(log.Contains("\"Move\" is a bool"));
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionTestingItIsTaken) {
  // A controller lists its states (name, length in seconds, looping), then its transitions (from,
  // to, conditions, optional exit-time flag), then the default state. Starting in Run leaves the
  // only transition, out of Idle, out of reach at first.
  animator->SetController({{{"Idle", 1.0f, true}, {"Run", 1.0f, true}, {"Hit", 1.0f, true}},
                           {{"Idle", "Hit", {{"Hit", Op::If}}}},
                           "Run"});
  animator->SetTrigger("Hit");
  animator->SetTrigger("Other");
  Frames(5);
  EXPECT_EQ(animator->currentState(), "Run");
  EXPECT_TRUE(animator->IsTriggerSet("Hit")) << "no transition from Run tests it";

  // Play changes the state but leaves the triggers alone, so the waiting Hit is taken on the next
  // frame.
  animator->Play("Idle");
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Hit");
  EXPECT_FALSE(animator->IsTriggerSet("Hit"));
  EXPECT_TRUE(animator->IsTriggerSet("Other")) << "only the transition's own triggers are consumed";
}

TEST_F(AnimatorTest, AnyStateTransitionFiresFromEveryStateButNeverReentersItsTarget) {
  // The any-state transition has to fire from Roll, which has no transition of its own.
  animator->SetController({{{"Idle", 1.0f, true}, {"Roll", 1.0f, true}, {"Hit", 0.5f, false}},
                           {{Animator::kAnyState, "Hit", {{"Hit", Op::If}}},
                            {"Idle", "Roll", {{"Move", Op::If}}}},
                           ""});
  EXPECT_EQ(animator->currentState(), "Idle") << "the first state is the default";
  animator->SetBool("Move", true);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Roll");
  animator->SetTrigger("Hit");
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Hit");
  // Hit lasts 0.5 s, so these 10 frames and the one below bring it to 0.11 / 0.5 = 0.22. A restart
  // by the second trigger would put it back to 0.
  Frames(10);
  animator->SetTrigger("Hit");
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Hit");
  EXPECT_GT(animator->normalizedTime(), 0.2f) << "Hit was not restarted";
  EXPECT_TRUE(animator->IsTriggerSet("Hit"));
}

// One row of the condition table: the name becomes the test's suffix, and taken says whether A
// must give way to B.
struct ConditionCase {
  const char* name;
  Animator::Condition condition;
  bool taken;
};

// WithParamInterface adds the parameter to the existing fixture, so its engine and frame helper
// are reused.
class AnimatorConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditionTest, TransitionFollowsItsCondition) {
  // One parameter for each kind of comparison, set before the controller and still valid after it.
  // \"Nothing\" is left unset for the unknown cases.
  animator->SetBool("Move", true);
  animator->SetBool("Still", false);
  animator->SetInteger("Index", 2);
  animator->SetFloat("HitIndex", 1.0f);
  animator->SetController(
      {{{"A", 1.0f, true}, {"B", 1.0f, true}}, {{"A", "B", {GetParam().condition}}}, "A"});
  Frames(1);
  EXPECT_EQ(animator->currentState(), GetParam().taken ? "B" : "A");
}

// The edges worth keeping: an unset parameter fails both If and IfNot, Greater and Less are
// strict, integers and floats share a float threshold, and a numeric comparison on a bool fails
// even when it is true.
INSTANTIATE_TEST_SUITE_P(
    Ops, AnimatorConditionTest,
    ::testing::Values(ConditionCase{"IfTrue", {"Move", Op::If}, true},
                      ConditionCase{"IfFalse", {"Still", Op::If}, false},
                      ConditionCase{"IfNotFalse", {"Still", Op::IfNot}, true},
                      ConditionCase{"IfNotTrue", {"Move", Op::IfNot}, false},
                      ConditionCase{"IfUnknown", {"Nothing", Op::If}, false},
                      ConditionCase{"IfNotUnknown", {"Nothing", Op::IfNot}, false},
                      ConditionCase{"GreaterAbove", {"HitIndex", Op::Greater, 0.5f}, true},
                      ConditionCase{"GreaterEqual", {"HitIndex", Op::Greater, 1.0f}, false},
                      ConditionCase{"LessBelow", {"Index", Op::Less, 3.0f}, true},
                      ConditionCase{"LessEqual", {"Index", Op::Less, 2.0f}, false},
                      ConditionCase{"EqualsInt", {"Index", Op::Equals, 2.0f}, true},
                      ConditionCase{"EqualsOther", {"HitIndex", Op::Equals, 2.0f}, false},
                      ConditionCase{"NotEqualOther", {"Index", Op::NotEqual, 1.0f}, true},
                      ConditionCase{"NotEqualSame", {"HitIndex", Op::NotEqual, 1.0f}, false},
                      ConditionCase{"CompareABool", {"Move", Op::Greater, 0.0f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, EveryConditionOfATransitionMustHold) {
  animator->SetController({{{"A", 1.0f, true}, {"B", 1.0f, true}},
                           {{"A", "B", {{"Hit", Op::If}, {"HitIndex", Op::Equals, 3.0f}}}},
                           "A"});
  animator->SetTrigger("Hit");
  animator->SetFloat("HitIndex", 2.0f);
  // The trigger holds but HitIndex is 2, not 3, so the transition must wait with the trigger
  // intact.
  Frames(2);
  EXPECT_EQ(animator->currentState(), "A");
  EXPECT_TRUE(animator->IsTriggerSet("Hit")) << "a transition not taken consumes nothing";
  animator->SetFloat("HitIndex", 3.0f);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "B");
  EXPECT_FALSE(animator->IsTriggerSet("Hit"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheStateLengthAndAStateCountsFromTheFrameAfterItsEntry) {
  // The trailing true makes a transition wait for the state's length. A has no conditions, so it
  // leaves after 10 frames; B needs both its 30 frames and the trigger.
  animator->SetController({{{"A", 0.1f, false}, {"B", 0.3f, false}, {"C", 1.0f, true}},
                           {{"A", "B", {}, true}, {"B", "C", {{"Go", Op::If}}, true}},
                           "A"});
  Frames(9);
  EXPECT_EQ(animator->currentState(), "A");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.9f);
  Frames(1);  // 0.1 s elapsed
  EXPECT_EQ(animator->currentState(), "B");
  // The frame that enters B adds nothing to B's time, so its 30 frames are counted as 15, 14 and 1
  // below.
  EXPECT_EQ(animator->normalizedTime(), 0.0f);

  animator->SetTrigger("Go");
  Frames(15);
  EXPECT_EQ(animator->currentState(), "B") << "the condition holds but the exit time has not come";
  EXPECT_EQ(animator->normalizedTime(), 0.5f);
  Frames(14);
  EXPECT_EQ(animator->currentState(), "B");
  Frames(1);  // 0.3 s in B
  EXPECT_EQ(animator->currentState(), "C");
  // C is still running, so it is not in the list.
  EXPECT_EQ(ended, (std::vector<std::string>{"A", "B"}));
}

TEST_F(AnimatorTest, EndOfStateIsReportedOncePerEntryAndNeverForALoop) {
  // With no transitions Hit stays current after its 15 frames, and its time runs on past 1.
  animator->SetController({{{"Hit", 0.15f, false}, {"Spin", 0.05f, true}}, {}, "Hit"});
  Frames(14);
  EXPECT_TRUE(ended.empty());
  Frames(1);
  EXPECT_EQ(ended, (std::vector<std::string>{"Hit"}));
  Frames(30);
  EXPECT_EQ(ended.size(), 1u) << "a finished state that stays reports once";
  EXPECT_EQ(animator->currentState(), "Hit");
  EXPECT_GT(animator->normalizedTime(), 1.0f);

  // Play on the state already current starts it afresh, unlike an any-state transition.
  animator->Play("Hit");
  Frames(15);
  EXPECT_EQ(ended, (std::vector<std::string>{"Hit", "Hit"})) << "a new entry reports again";

  animator->Play("Spin");
  Frames(20);
  EXPECT_EQ(ended.size(), 2u);
  // 20 frames are 0.2 s, four rounds of 0.05 s.
  EXPECT_EQ(animator->normalizedTime(), 4.0f) << "a loop counts its rounds";
}

TEST_F(AnimatorTest, AStateChangeInsideTheEndCallbackSkipsThatFramesTransitions) {
  // Both transitions are unconditional at exit time. If Hit's last frame went on to test
  // transitions after the callback, Hit's elapsed time could push Idle straight into Other.
  animator->SetController({{{"Hit", 0.05f, false}, {"Idle", 1.0f, true}, {"Other", 1.0f, true}},
                           {{"Hit", "Other", {}, true}, {"Idle", "Other", {}, true}},
                           "Hit"});
  animator->onStateEnd = [this](const std::string&) { animator->Play("Idle"); };
  Frames(5);
  EXPECT_EQ(animator->currentState(), "Idle") << "Idle's exit time is its own, not Hit's";
  // Idle lasts 1 s, so it must hold for 99 frames and leave on the hundredth.
  Frames(99);
  EXPECT_EQ(animator->currentState(), "Idle");
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Other");
}

TEST_F(AnimatorTest, StatePlayedByAnotherComponentDuringTheFrameCountsFromTheNextFrame) {
  // Created before the animator's object would be, so its Update runs first in the frame.
  struct Striker : engine::Component {
    ENGINE_COMPONENT(Striker)
   public:
    Animator* target = nullptr;
    int playedAt = -1;

   protected:
    void Update() override {
      // Strikes once, on the first frame numbered 3 or higher; playedAt doubles as the done flag.
      if (playedAt >= 0 || engine().time().frameCount() < 3) return;
      playedAt = static_cast<int>(engine().time().frameCount());
      target->Play("Hit");
    }
  };
  // The fixture's engine already holds an animator, so a fresh one is needed to put the striker
  // first.
  Engine local;
  auto* striker = local.CreateObject("striker")->AddComponent<Striker>();
  auto* a = local.CreateObject("ball")->AddComponent<Animator>();
  striker->target = a;
  a->SetController({{{"Idle", 1.0f, true}, {"Hit", 0.15f, false}}, {}, ""});
  int endedAt = -1;
  a->onStateEnd = [&](const std::string&) { endedAt = static_cast<int>(local.time().frameCount()); };
  for (int i = 0; i < 30; ++i) local.Step(10000);
  ASSERT_EQ(striker->playedAt, 3);
  // Frame 3 itself does not count towards Hit. If it did, the end would come at frame 17 instead
  // of 18.
  EXPECT_EQ(endedAt, 3 + 15) << "0.15 s of its own time after the frame that played it";
}

TEST_F(AnimatorTest, GameTimeScaleDrivesStates) {
  animator->SetController({{{"Hit", 0.3f, false}}, {}, "Hit"});
  // At half speed a frame is worth 0.005 s, so the 0.3 s state needs 60 frames instead of 30.
  engine.time().SetTimeScale(0.5f);
  Frames(59);
  EXPECT_TRUE(ended.empty());
  Frames(1);
  EXPECT_EQ(ended.size(), 1u);

  animator->Play("Hit");
  engine.time().SetTimeScale(0.0f);
  Frames(100);
  EXPECT_EQ(animator->normalizedTime(), 0.0f) << "paused while time stands still";
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(AnimatorTest, UnknownStateIsRefused) {
  animator->SetController({{{"Idle", 1.0f, true}}, {}, ""});
  // An unknown name must leave the current state as it was and say so in the log.
  engine::LogCapture log;
  animator->Play("Missing");
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_TRUE(log.Contains("no state \"Missing\""));
}

TEST_F(AnimatorTest, InstanceStartsFromTheTemplatesValuesAndActivationRestoresThem) {
  GameObject* templ = engine.CreateTemplate("hole");
  auto* configured = templ->AddComponent<Animator>();
  configured->SetController({{{"Idle", 1.0f, true}, {"Roll", 1.0f, true}},
                             {{"Idle", "Roll", {{"Roll", Op::If}}}},
                             "Idle"});
  // Set on the template, so this is the value an instance starts with and returns to.
  configured->SetBool("Zoom", true);
  configured->onStateEnd = [](const std::string&) { FAIL() << "the callback is not copied"; };

  GameObject* copy = engine.Instantiate(templ);
  auto* a = copy->GetComponent<Animator>();
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_TRUE(a->GetBool("Zoom"));
  EXPECT_FALSE(a->onStateEnd);

  // Moves the instance away from the template in state, bools and trigger, so the reactivation
  // below has something to undo.
  a->SetBool("Roll", true);
  a->SetBool("Zoom", false);
  a->SetTrigger("Hit");
  Frames(1);
  EXPECT_EQ(a->currentState(), "Roll");

  // Switching off and on puts back the default state and the template's Zoom, and drops Roll and
  // Hit, which the template never set.
  copy->SetActive(false);
  copy->SetActive(true);
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_FALSE(a->GetBool("Roll"));
  EXPECT_TRUE(a->GetBool("Zoom"));
  EXPECT_FALSE(a->IsTriggerSet("Hit"));
}

}  // namespace
