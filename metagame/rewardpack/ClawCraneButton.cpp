/*
 * Turns a touch into one press; back_ holds the release routine and doubles as the lock that
 * Release lifts by clearing it.
 */
#include "metagame/rewardpack/ClawCraneButton.h"

#include "engine/anim/Animator.h"

void ClawCraneButton::OnPointerDown(const engine::PointerEventData& /*e*/) {
  if (back_.valid()) return;
  if (engine::Animator* a = animator.get()) a->SetTrigger("Pressed");
  onClick.Invoke();
  back_ = StartRoutine(Release());
}

engine::Routine ClawCraneButton::Release() {
  co_await engine::NextFrame{};
  if (engine::Animator* a = animator.get()) a->SetTrigger("Normal");
  back_ = {};
}
