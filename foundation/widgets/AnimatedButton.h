#pragma once
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Image;
}

// The game's button: it shrinks while pressed, pops back when released, and on a left click while
// interactable plays the click sound and runs its listeners 0.1 s of game time later (dropped if the
// button is deactivated meanwhile). Put it on an object with a RectTransform and a raycast-target
// graphic. Listeners are not copied when a template is instantiated (they capture the original's
// context). Main thread only.
class AnimatedButton : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
  ENGINE_COMPONENT(AnimatedButton)

 public:
  // An argument-free event: listeners run in the order added.
  using ButtonClickedEvent = engine::UiEvent<>;
  static constexpr float kClickDelay = 0.1f;  // seconds of game time from click to listeners

  // --- set in the scene
  bool interactable = true;  // false: clicks are ignored (press and release still animate)
  bool isPopupAtStart = false;
  bool hasSound = true;
  float maxSize = 1.1f;
  float minSize = 0.9f;
  float duration = 0.1f;  // seconds of game time per animation step

  ButtonClickedEvent& onClick() { return m_OnClick; }
  // The image on the button's object, or null.
  engine::Image* image() const;

  // The pop animation: linear scale steps to maxSize, to minSize, to 1, each `duration` long.
  void Popup();

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnPointerClick(const engine::PointerEventData& e) override;

 protected:
  void Start() override;
  // Back to full size at once.
  void OnDisable() override;

 private:
  engine::Routine InvokeClickLater();

  // The listeners and a running animation are not copied.
  engine::PlayState<ButtonClickedEvent> m_OnClick;
  engine::PlayState<engine::TweenHandle> scaleTween_;
};
