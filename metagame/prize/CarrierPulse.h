#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/PlayState.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

// The visible side of a prize carrier's animator: while the animator plays its non-looping state
// "Get reward", the carrier's scale swells by `amount` and back (a half sine over the state's length),
// from the scale it had when the state began; the state's end event puts that scale back. Another state
// (the reward window's "Idle" when it puts the carrier home) stops the pulse and leaves the scale to
// whoever set it. Needs an Animator on the same object before its first frame. Main thread only.
class CarrierPulse : public engine::Component {
  ENGINE_COMPONENT(CarrierPulse)

 public:
  static constexpr const char* kState = "Get reward";

  // --- set in the scene
  float amount = 0.2f;  // the swell at the middle of the state, as a share of the scale

  // The carrier's animator states: "Idle" (looping, the default) and "Get reward" (seconds long), which
  // goes back to "Idle" when it ends.
  static engine::Animator::Controller States(float seconds);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void OnStateEnd(const std::string& state);

  engine::PlayState<engine::Ref<engine::Animator>> animator_;
  engine::PlayState<bool> pulsing_;
  engine::PlayState<engine::Vec3> base_;
};
