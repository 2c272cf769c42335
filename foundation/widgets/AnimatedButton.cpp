/*
 * Drives the button's scale animation and its delayed click. Press, release and pop share
 * scaleTween_, and each kills the tween in progress before starting its own. A click takes a
 * separate path: it starts a routine that waits and then invokes the listeners.
 */
#include "foundation/widgets/AnimatedButton.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "foundation/audio/AudioManager.h"

namespace {

engine::Vec3 Uniform(float s) { return {s, s, s}; }

}  // namespace

engine::Image* AnimatedButton::image() const {
  return gameObject() ? gameObject()->GetComponent<engine::Image>() : nullptr;
}

void AnimatedButton::Start() {
  if (isPopupAtStart) Popup();
}

void AnimatedButton::Popup() {
  // Each animation replaces the one running, so press and release never fight over the scale.
  scaleTween_.Kill();
  engine::GameObject* self = gameObject();
  // With the default sizes and duration the scale goes to 1.1, 0.9 and 1 in 0.3 s.
  scaleTween_ =
      engine::Tweens::NewSequence(engine())
          .Append(engine::Tweens::Scale(self, Uniform(maxSize), duration).SetEase(engine::Ease::Linear))
          .Append(engine::Tweens::Scale(self, Uniform(minSize), duration).SetEase(engine::Ease::Linear))
          .Append(engine::Tweens::Scale(self, Uniform(1), duration).SetEase(engine::Ease::Linear));
}

void AnimatedButton::OnPointerDown(const engine::PointerEventData&) {
  scaleTween_.Kill();
  scaleTween_ = engine::Tweens::Scale(gameObject(), Uniform(minSize), duration).SetEase(engine::Ease::Linear);
}

void AnimatedButton::OnPointerUp(const engine::PointerEventData&) { Popup(); }

void AnimatedButton::OnPointerClick(const engine::PointerEventData& e) {
  // interactable is tested here only, so turning it off during the delay doesn't cancel a click
  // already accepted.
  if (e.button != 0 || !interactable) return;
  if (gameObject()->activeInHierarchy()) StartRoutine(InvokeClickLater());
  if (hasSound)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneHit(SoundFX::ButtonClick);
}

engine::Routine AnimatedButton::InvokeClickLater() {
  co_await engine::WaitSeconds{kClickDelay};
  m_OnClick.Invoke();
}

void AnimatedButton::OnDisable() {
  // The tween is killed before the reset so that it can't write over the full scale; a button
  // disabled while pressed would otherwise stay shrunk.
  scaleTween_.Kill();
  transform().SetLocalScale(Uniform(1));
}
