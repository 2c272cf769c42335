/*
 * Awake records the handle's position and both colours as the off look, then follows the toggle,
 * and OnSwitch tweens between that record and the on look. The capture has to come before any
 * tween, or a half-moved handle would be taken for the off position. The id in listener_ lets
 * OnDestroy remove just this listener.
 */
#include "metagame/settings/SwitchToggle.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

void SwitchToggle::Awake() {
  engine::Toggle* own = gameObject()->GetComponent<engine::Toggle>();
  toggle = own ? own->ref<engine::Toggle>() : engine::Ref<engine::Toggle>();
  engine::RectTransform* handle = uiHandleRectTransform.get();
  if (handle) {
    handlePosition = handle->anchoredPosition();
    engine::GameObject* parent = handle->gameObject()->parent();
    engine::Image* background = parent ? parent->GetComponent<engine::Image>() : nullptr;
    engine::Image* knob = handle->gameObject()->GetComponent<engine::Image>();
    if (background) {
      backgroundImage = background->ref<engine::Image>();
      backgroundDefaultColor = background->color();
    }
    if (knob) {
      handleImage = knob->ref<engine::Image>();
      handleDefaultColor = knob->color();
    }
  }
  // Without a toggle on the object the look is captured but nothing drives it.
  if (!own) return;
  engine::Ref<SwitchToggle> self = ref<SwitchToggle>();
  listener_ = own->onValueChanged().AddListener([self](bool on) {
    if (SwitchToggle* look = self.get()) look->OnSwitch(on);
  });
  // The listener hears only later changes, so a toggle that is already on gets its look here.
  if (own->isOn()) OnSwitch(true);
}

void SwitchToggle::OnDestroy() {
  // The toggle may be destroyed first, so its reference is checked before the listener is removed.
  if (engine::Toggle* own = toggle.get(); own && listener_ != 0) own->onValueChanged().RemoveListener(listener_);
  listener_ = 0;
}

void SwitchToggle::OnSwitch(bool on) {
  // Both axes change sign: a handle captured at (-30, 0) goes to (30, 0) when on and back to (-30,
  // 0) when off.
  if (engine::RectTransform* handle = uiHandleRectTransform.get())
    engine::Tweens::AnchorPos(handle, on ? engine::Vec2{-handlePosition.x, -handlePosition.y} : handlePosition,
                              kHandleSeconds)
        .SetEase(engine::Ease::InOutBack);
  if (engine::Image* background = backgroundImage.get())
    engine::Tweens::Color(background, on ? backgroundActiveColor : backgroundDefaultColor, kBackgroundSeconds);
  if (engine::Image* knob = handleImage.get())
    engine::Tweens::Color(knob, on ? handleActiveColor : handleDefaultColor, kHandleSeconds);
}
