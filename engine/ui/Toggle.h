#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class GameObject;

// An on/off switch. A left click while interactable flips it. onValueChanged fires only when the
// value really changes, after the new value is stored; the optional checkmark object is shown while
// on. Listeners are not copied when a template is instantiated.
class Toggle : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Toggle)

 public:
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  UiEvent<bool>& onValueChanged() { return onValueChanged_; }

  GameObject* checkmark() const { return checkmark_.get(); }
  void SetCheckmark(GameObject* object);

  void OnPointerClick(const PointerEventData& e) override;

 protected:
  void Awake() override;

 private:
  void ShowCheckmark();

  bool isOn_ = false;
  Ref<GameObject> checkmark_;
  PlayState<UiEvent<bool>> onValueChanged_;
};

}  // namespace engine
