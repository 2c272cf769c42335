#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Image;
class RectTransform;
class Toggle;
}  // namespace engine

// The animated on/off look of the toggle on its own object: the handle slides to its mirrored
// position and the background and handle take their "on" colours. The handle must sit in a parent
// that carries the background image. What it captures at creation is the "off" look. Main thread only.
class SwitchToggle : public engine::Component {
  ENGINE_COMPONENT(SwitchToggle)

 public:
  static constexpr float kHandleSeconds = 0.4f;
  static constexpr float kBackgroundSeconds = 0.6f;

  // --- set in the scene
  engine::Ref<engine::RectTransform> uiHandleRectTransform;
  engine::Color backgroundActiveColor = engine::Color::White();
  engine::Color handleActiveColor = engine::Color::White();
  // --- found and captured at creation
  engine::Ref<engine::Image> backgroundImage;  // on the handle's parent
  engine::Ref<engine::Image> handleImage;
  engine::Color backgroundDefaultColor = engine::Color::White();
  engine::Color handleDefaultColor = engine::Color::White();
  engine::Ref<engine::Toggle> toggle;
  engine::Vec2 handlePosition{};  // the "off" position

  // Starts three tweens together, none stopped first: the handle to -handlePosition when on (else
  // handlePosition) in 0.4 s, InOutBack; the background's colour in 0.6 s and the handle's in 0.4 s,
  // default ease.
  void OnSwitch(bool on);

 protected:
  // Finds and captures the above, follows the toggle, and animates to the "on" look when it is on.
  void Awake() override;
  // Stops following the toggle.
  void OnDestroy() override;

 private:
  engine::PlayState<int> listener_;  // the toggle's listener id, 0 for none
};
