#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The open and close behaviour every dialog carries. Opening a dialog is activating the popup's
// object: it plays the open sound and fades its dimmed background in. _Close hides `objectWillDisable`,
// at once or after the "Close" animation and 0.5 s of real time (the game may be paused at time scale 0
// behind a dialog). The popup's own Animator, when present, has the states "Open" and "Close".
// Main thread only.
class Popup : public engine::Component {
  ENGINE_COMPONENT(Popup)

 public:
  static constexpr float timeOpenPopup = 0.55f;    // seconds of the background fade
  static constexpr float timeDisablePopup = 0.5f;  // seconds from _Close to the hide

  // --- set in the scene
  engine::Ref<engine::GameObject> objectWillDisable;  // what _Close hides
  engine::Ref<engine::Image> imgBg;                   // optional dimmed background
  bool isHasCloseAnimation = false;
  bool hasSound = true;
  // The background's full opacity; when imgBg is set, replaced at creation by the image's own alpha.
  float alphaMax = 0.2f;

  // Closes the popup. Without close animation: hides objectWillDisable now (no sound, no fade, no
  // action). With it: plays "Close" if "Open" is playing, plays the close sound, fades the background
  // out and, 0.5 s of real time later, runs the close action (if set) and hides objectWillDisable. The
  // delayed part is dropped if the popup is deactivated meanwhile.
  void _Close();
  // The action run just before the delayed hide; cleared each time the popup opens.
  void SetCallbackCompleteClosePopup(std::function<void()> callbackCompleteClosePopup);
  // Sets the background's alpha to fromAmount now, then fades it to toAmount over timeOpenPopup s of
  // real time, keeping its colour. Nothing without imgBg.
  void FadeBgAlpha(float fromAmount, float toAmount);

 protected:
  void Awake() override;
  // Opening: the open sound, the background fade-in, the close action cleared.
  void OnEnable() override;

 private:
  engine::Routine CloseAfterDelay();

  // A pending close action and a running fade are not copied.
  engine::PlayState<std::function<void()>> callbackCompleteClosePopup_;
  engine::PlayState<engine::TweenHandle> fade_;
};
