/*
 * Swells the object's scale while its animator plays kState. Awake hooks the animator's end event,
 * LateUpdate applies the swell and OnStateEnd writes the starting scale back, with pulsing_
 * marking that base_ belongs to the current pulse.
 */
#include "metagame/prize/CarrierPulse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

engine::Animator::Controller CarrierPulse::States(float seconds) {
  engine::Animator::Controller states;
  states.states = {{"Idle", 0, true}, {kState, seconds, false}};
  states.transitions = {{kState, "Idle", {}, true}};
  states.defaultState = "Idle";
  return states;
}

void CarrierPulse::Awake() {
  engine::Animator* animator = gameObject()->GetComponent<engine::Animator>();
  if (!animator) return;
  animator_ = animator->ref<engine::Animator>();
  engine::Ref<CarrierPulse> self = ref<CarrierPulse>();
  animator->onStateEnd = [self](const std::string& state) {
    if (CarrierPulse* pulse = self.get()) pulse->OnStateEnd(state);
  };
}

void CarrierPulse::LateUpdate() {
  engine::Animator* animator = animator_.get();
  if (!animator || animator->currentState() != kState) {
    pulsing_ = false;  // put home (or never began): the scale is someone else's now
    return;
  }
  const float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
  if (t >= 1) return;  // the end event restores the scale
  // The base is taken once per pulse; read every frame, it would include the swell already applied
  // and the scale would compound.
  if (!pulsing_) {
    pulsing_ = true;
    static_cast<engine::Vec3&>(base_) = gameObject()->transform().localScale();
  }
  const engine::Vec3 base = base_;
  // With amount 0.2, k is 1 at t = 0 and 1.2 at t = 0.5, then falls back toward 1.
  const float k = 1 + amount * std::sin(std::numbers::pi_v<float> * t);
  gameObject()->transform().SetLocalScale({base.x * k, base.y * k, base.z});
}

void CarrierPulse::OnStateEnd(const std::string& state) {
  if (state != kState || !pulsing_) return;
  pulsing_ = false;
  gameObject()->transform().SetLocalScale(base_);
}
