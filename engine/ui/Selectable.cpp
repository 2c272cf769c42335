#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  ApplyTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  if (Graphic* old = targetGraphic_.get(); old && old != graphic) old->SetTint(Color::White());
  targetGraphic_ = RefOf(graphic);
  ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData& e) {
  if (e.button != 0 || !IsInteractable()) return;
  pressedBy_ = e.pointerId;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData& e) {
  if (e.pointerId != pressedBy_) return;
  pressedBy_ = kNoPointer;
  ApplyTint();
}

void Selectable::Awake() {
  // A selectable with no target tints the image on its own object, as a button usually wants.
  if (!targetGraphic_ && gameObject()) targetGraphic_ = RefOf(gameObject()->GetComponent<Graphic>());
  ApplyTint();
}

void Selectable::OnDisable() {
  pressedBy_ = kNoPointer;
  ApplyTint();
}

// Canvas groups above can change at any time; refreshing once a frame keeps the tint current.
void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic_.get();
  if (!g) return;
  bool groupsAllow = !isActiveAndEnabled() || CanvasGroup::EffectiveInteractable(gameObject());
  if (!interactable_ || !groupsAllow)
    g->SetTint(disabledColor);
  else if (isPressed())
    g->SetTint(pressedColor);
  else
    g->SetTint(normalColor);
}

}  // namespace engine
