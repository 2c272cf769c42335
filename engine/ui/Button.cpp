/*
 * Invokes the click listeners when button 0 clicks an interactable widget.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& e) {
  if (e.button != 0 || !IsInteractable()) return;
  onClick_.Invoke();
}

}  // namespace engine
