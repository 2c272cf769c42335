#pragma once
#include "engine/core/Component.h"
#include "engine/core/PlayState.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class AnimatedButton;

// The waiting overlay that covers the screen while a rewarded video or a purchase is under way. It sits
// on the ads facade's persistent object, drawn above every scene; this component's own object stays
// active (its routines live there) and goContainer is the visible part. Main thread only.
class WaitLoadingAdsScreen : public engine::Component {
  ENGINE_COMPONENT(WaitLoadingAdsScreen)

 public:
  static constexpr float kRevealSeconds = 7.0f;

  // --- set in the scene
  engine::Ref<engine::GameObject> goContainer;  // the overlay's root, active while it is shown
  engine::Ref<AnimatedButton> btnClose;         // lets the player dismiss the overlay

  // Shows the overlay with its close button hidden; the button appears 7 s of game time later.
  void Show();
  // Hides the overlay and cancels the latest pending reveal of the close button (an earlier Show's
  // reveal still runs). The button keeps its state until the next Show.
  void Close();

 protected:
  // Binds btnClose to Close.
  void Awake() override;

 private:
  engine::PlayState<engine::RoutineHandle> revealHandle_;
};
