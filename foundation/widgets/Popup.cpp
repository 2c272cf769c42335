/*
 * Ties a dialog's effects to the activation of its object. Awake records the alpha that OnEnable
 * fades up to and _Close fades down from. An animated close has two halves: _Close starts the
 * effects, then CloseAfterDelay waits, runs the action and hides the target.
 */
#include "foundation/widgets/Popup.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/audio/AudioManager.h"

void Popup::Awake() {
  // Must be read before the first fade sets the image's alpha to 0, or 0 would become the full
  // opacity.
  if (engine::Image* bg = imgBg.get()) alphaMax = bg->color().a;
}

void Popup::OnEnable() {
  if (hasSound)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneHit(SoundFX::PopupOpen);
  if (imgBg) FadeBgAlpha(0, alphaMax);
  // An action set before the popup is activated is lost here, so callers set it after opening.
  callbackCompleteClosePopup_ = nullptr;
}

void Popup::_Close() {
  if (!isHasCloseAnimation) {
    if (engine::GameObject* target = objectWillDisable.get()) target->SetActive(false);
    return;
  }
  if (auto* animator = gameObject()->GetComponent<engine::Animator>())
    if (animator->currentState() == "Open") animator->Play("Close");
  StartRoutine(CloseAfterDelay());
  if (hasSound)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneHit(SoundFX::PopupClose);
  if (imgBg) FadeBgAlpha(alphaMax, 0);
}

engine::Routine Popup::CloseAfterDelay() {
  co_await engine::WaitRealSeconds{timeDisablePopup};
  // The action may deactivate this popup (and so end this routine): take it first.
  std::function<void()> action = callbackCompleteClosePopup_;
  engine::Ref<engine::GameObject> target = objectWillDisable;
  if (action) action();
  // Resolved only after the action, which may have destroyed the object.
  if (engine::GameObject* object = target.get()) object->SetActive(false);
}

void Popup::SetCallbackCompleteClosePopup(std::function<void()> callbackCompleteClosePopup) {
  callbackCompleteClosePopup_ = std::move(callbackCompleteClosePopup);
}

void Popup::FadeBgAlpha(float fromAmount, float toAmount) {
  engine::Image* bg = imgBg.get();
  if (!bg) return;
  // A close right after an open must not leave two fades fighting over the alpha.
  fade_.Kill();
  // Jumps even from a half-done fade: closing at alpha 0.1 with alphaMax 0.2 restarts from 0.2.
  bg->SetColor(bg->color().WithAlpha(fromAmount));
  fade_ = engine::Tweens::Fade(bg, toAmount, timeOpenPopup).SetUpdate(true);
}

