/*
 * Runs a state machine over named parameters, one state at a time. Setters store typed values that
 * transition conditions read. Each Update adds the frame's time to the current state, reports the
 * end of a state that does not loop, then takes the first transition whose conditions hold.
 * Changes of state go through Enter, which restarts the clock and bumps an entry counter, so that
 * Update can tell when its own callback has moved the machine. Enabling restores the parameters
 * captured in Awake and starts again from the default state.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

const char* KindName(Animator::ParameterKind kind) {
  switch (kind) {
    case Animator::ParameterKind::Bool: return "bool";
    case Animator::ParameterKind::Int: return "int";
    case Animator::ParameterKind::Float: return "float";
    case Animator::ParameterKind::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

// The counter rises here too, because a controller without states never reaches Enter and Update
// must still notice the swap. While the component is inactive no state is current; OnEnable enters
// the default one.
void Animator::SetController(Controller controller) {
  controller_ = std::move(controller);
  current_ = -1;
  ++entries_;
  if (isActiveAndEnabled()) EnterDefault();
}

// The first write fixes a parameter's kind. A later write of another kind is logged and dropped,
// leaving the old value.
void Animator::Set(const std::string& name, ParameterKind kind, double value) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) {
    parameters_.emplace(name, Parameter{kind, value});
    return;
  }
  if (it->second.kind != kind) {
    Log::Warning("animator parameter \"" + name + "\" is a " + KindName(it->second.kind) + ", not a " +
                 KindName(kind));
    return;
  }
  it->second.value = value;
}

const Animator::Parameter* Animator::Find(const std::string& name, ParameterKind kind) const {
  auto it = parameters_.find(name);
  return it != parameters_.end() && it->second.kind == kind ? &it->second : nullptr;
}

void Animator::SetBool(const std::string& name, bool value) { Set(name, ParameterKind::Bool, value ? 1 : 0); }

bool Animator::GetBool(const std::string& name) const {
  const Parameter* p = Find(name, ParameterKind::Bool);
  return p && p->value != 0;
}

void Animator::SetInteger(const std::string& name, int value) { Set(name, ParameterKind::Int, value); }

int Animator::GetInteger(const std::string& name) const {
  const Parameter* p = Find(name, ParameterKind::Int);
  return p ? static_cast<int>(p->value) : 0;
}

void Animator::SetFloat(const std::string& name, float value) { Set(name, ParameterKind::Float, value); }

float Animator::GetFloat(const std::string& name) const {
  const Parameter* p = Find(name, ParameterKind::Float);
  return p ? static_cast<float>(p->value) : 0.0f;
}

void Animator::SetTrigger(const std::string& name) { Set(name, ParameterKind::Trigger, 1); }

void Animator::ResetTrigger(const std::string& name) { Set(name, ParameterKind::Trigger, 0); }

bool Animator::IsTriggerSet(const std::string& name) const {
  const Parameter* p = Find(name, ParameterKind::Trigger);
  return p && p->value != 0;
}

// A missing parameter fails every condition, even IfNot and NotEqual. If and IfNot accept only
// bools and triggers, the comparisons only ints and floats.
bool Animator::Holds(const Condition& c) const {
  auto it = parameters_.find(c.parameter);
  if (it == parameters_.end()) return false;
  const Parameter& p = it->second;
  bool flag = p.kind == ParameterKind::Bool || p.kind == ParameterKind::Trigger;
  double threshold = c.threshold;
  switch (c.op) {
    case ConditionOp::If: return flag && p.value != 0;
    case ConditionOp::IfNot: return flag && p.value == 0;
    case ConditionOp::Greater: return !flag && p.value > threshold;
    case ConditionOp::Less: return !flag && p.value < threshold;
    case ConditionOp::Equals: return !flag && p.value == threshold;
    case ConditionOp::NotEqual: return !flag && p.value != threshold;
  }
  return false;
}

int Animator::StateIndex(const std::string& name) const {
  for (size_t i = 0; i < controller_.states.size(); ++i)
    if (controller_.states[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Play(const std::string& stateName) {
  int index = StateIndex(stateName);
  if (index < 0) {
    Log::Warning("animator has no state \"" + stateName + "\"");
    return;
  }
  Enter(index);
}

const std::string& Animator::currentState() const {
  static const std::string kNone;
  return current_ < 0 ? kNone : controller_.states[current_].name;
}

// Elapsed time is never wrapped, so the result passes 1: 3 s into a 2 s state gives 1.5, looping
// or not. A state of no length reads as finished.
float Animator::normalizedTime() const {
  if (current_ < 0) return 0;
  int64_t lengthUs = Time::ToUs(controller_.states[current_].length);
  if (lengthUs <= 0) return 1;
  return static_cast<float>(static_cast<double>(elapsedUs_) / static_cast<double>(lengthUs));
}

void Animator::EnterDefault() {
  if (controller_.states.empty()) return;
  int index = controller_.defaultState.empty() ? 0 : StateIndex(controller_.defaultState);
  if (index < 0) {
    Log::Warning("animator has no default state \"" + controller_.defaultState + "\"");
    index = 0;
  }
  Enter(index);
}

void Animator::Enter(int index) {
  current_ = index;
  elapsedUs_ = 0;
  endRaised_ = false;
  // A state entered during a frame starts counting in the next one, whatever phase entered it.
  enteredInFrame_ = gameObject() && engine().inFrame();
  enteredFrame_ = gameObject() ? engine().time().frameCount() : 0;
  ++entries_;
}

void Animator::Awake() { defaults_ = parameters_; }

// Replaces the whole map: values set while disabled, and parameters first set after Awake, are
// lost.
void Animator::OnEnable() {
  parameters_ = defaults_;
  EnterDefault();
}

void Animator::Update() {
  if (current_ < 0) return;
  const Time& time = engine().time();
  // A state entered during frame 10 gains nothing from frame 10's Update; one entered between
  // frames counts the next delta in full.
  if (!enteredInFrame_ || enteredFrame_ != time.frameCount()) elapsedUs_ += time.deltaUs();

  const State& state = controller_.states[current_];
  bool lengthElapsed = elapsedUs_ >= Time::ToUs(state.length);
  if (lengthElapsed && !state.loop && !endRaised_) {
    endRaised_ = true;
    if (onStateEnd) {
      uint64_t entries = entries_;
      // Copies: the callback may replace onStateEnd or the controller.
      std::function<void(const std::string&)> callback = onStateEnd;
      std::string name = state.name;
      callback(name);
      // The callback may have replaced the controller, leaving the state reference dangling, or
      // entered a state whose clock has just begun. Parameters it merely set are seen by the
      // transitions below in this same frame.
      if (entries != entries_ || !isActiveAndEnabled()) return;
    }
  }

  const std::string& from = controller_.states[current_].name;
  for (const Transition& t : controller_.transitions) {
    bool any = t.from == kAnyState;
    if (!any && t.from != from) continue;
    // Without this, an any-state transition whose conditions stay true would restart its own
    // target every frame.
    if (any && t.to == from) continue;
    if (t.hasExitTime && !lengthElapsed) continue;
    bool holds = true;
    for (const Condition& c : t.conditions)
      if (!Holds(c)) {
        holds = false;
        break;
      }
    if (!holds) continue;
    int target = StateIndex(t.to);
    if (target < 0) continue;
    // Only the transition taken consumes its triggers; one that failed on another condition leaves
    // them set for later frames. The lookup cannot miss, since Holds has found every parameter.
    for (const Condition& c : t.conditions) {
      auto it = parameters_.find(c.parameter);
      if (it->second.kind == ParameterKind::Trigger) it->second.value = 0;
    }
    Enter(target);
    // At most one transition is taken per Update, so list order is priority.
    return;
  }
}

}  // namespace engine
