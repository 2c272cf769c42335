/*
 * Holds the on/off state; each path that changes it also brings the checkmark object's active
 * state into line.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  // Setting the current value ends here, so a listener that sets the same value again does not
  // recurse.
  if (on == isOn_) return;
  isOn_ = on;
  ShowCheckmark();
  onValueChanged_.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowCheckmark();
}

void Toggle::SetCheckmark(GameObject* object) {
  checkmark_ = RefOf(object);
  ShowCheckmark();
}

void Toggle::OnPointerClick(const PointerEventData& e) {
  if (e.button != 0 || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowCheckmark();
}

void Toggle::ShowCheckmark() {
  if (GameObject* mark = checkmark_.get(); mark && mark->activeSelf() != isOn_) mark->SetActive(isOn_);
}

}  // namespace engine
