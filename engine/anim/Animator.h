#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A small state machine driven by named parameters. It keeps bool, int, float and trigger parameters,
// plays one named state at a time, follows the first transition of its table whose conditions hold and
// reports the end of each non-looping state. It draws nothing: views read its parameters and state.
// Time advances in Update by the game delta (the time scale applies). Each OnEnable (activation of
// its object, pooled reuse, enabling the component) restarts the default state and puts the
// parameters back to the values they had when the animator first woke (those set on a template or
// before activation), so a reused object starts like a new one.
class Animator : public Component {
  ENGINE_COMPONENT(Animator)

 public:
  enum class ParameterKind { Bool, Int, Float, Trigger };
  // If / IfNot test a bool or trigger; the others compare an int or float with the threshold.
  enum class ConditionOp { If, IfNot, Greater, Less, Equals, NotEqual };

  struct Condition {
    std::string parameter;
    ConditionOp op = ConditionOp::If;
    float threshold = 0;
  };
  struct State {
    std::string name;
    float length = 0;  // seconds of game time
    bool loop = false;
  };
  // from is a state name or kAnyState. With hasExitTime the transition waits until the state's length
  // has elapsed. An "any" transition never re-enters the state that is playing.
  struct Transition {
    std::string from;
    std::string to;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
  };
  // The states, the transition table (tried in order, at most one per frame) and the state entered on
  // activation (the first state when empty).
  struct Controller {
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;
  };
  static constexpr const char* kAnyState = "any";

  // Replaces the state machine; when active, enters its default state now.
  void SetController(Controller controller);
  const Controller& controller() const { return controller_; }

  // A setter creates a parameter it does not know. Setting a parameter of another kind is a fault:
  // it logs a warning and changes nothing. Getters read false / 0 for an unknown or other-kind name.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  // A trigger stays set until a transition that tests it is taken, or until ResetTrigger.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;

  // Enters the named state from its start (also when it is the one playing); an unknown name logs a
  // warning and changes nothing.
  void Play(const std::string& stateName);
  // The playing state's name; empty before a controller's default state has been entered.
  const std::string& currentState() const;
  // Time in the playing state over its length: 1 when the length has elapsed, more for a looping
  // state that has gone round (the integer part counts the rounds); 1 for a state of length 0.
  float normalizedTime() const;

  // Raised once per entry into a non-looping state, in the first Update in which its length has
  // elapsed, before the transitions are tried. It may set parameters, Play, deactivate or destroy;
  // when it changes the state, no transition is tried in that Update.
  // Not copied with the animator.
  PlayState<std::function<void(const std::string& stateName)>> onStateEnd;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  struct Parameter {
    ParameterKind kind;
    double value;  // bools and triggers as 0 / 1; exact for every int and float
  };
  void Set(const std::string& name, ParameterKind kind, double value);
  const Parameter* Find(const std::string& name, ParameterKind kind) const;
  bool Holds(const Condition& condition) const;
  int StateIndex(const std::string& name) const;
  void EnterDefault();
  void Enter(int index);

  // A copy takes the controller and the parameters; not the playing state.
  Controller controller_;
  std::unordered_map<std::string, Parameter> parameters_;
  PlayState<std::unordered_map<std::string, Parameter>> defaults_;  // as at Awake
  PlayState<int, -1> current_;                                        // index into controller_.states
  PlayState<int64_t> elapsedUs_;
  PlayState<bool> endRaised_;
  PlayState<uint64_t> enteredFrame_;
  PlayState<bool> enteredInFrame_;
  PlayState<uint64_t> entries_;  // counts state changes, so Update sees what a callback did
};

}  // namespace engine
