#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AnimatedButton;

// Stands in for a meta-game screen the HUD opens (store, daily tasks, puzzle collection, settings,
// reward calendar) until that screen is built: a panel with the screen's name and a back button. The
// HUD shows it and clears the swipe switch; the back button hides it (and `alsoHide`, such as the
// settings' background) and sets the swipe switch again, as the real screens do when they close.
// Main thread only.
class ScreenPlaceholder : public engine::Component {
  ENGINE_COMPONENT(ScreenPlaceholder)

 public:
  // --- set in the scene
  std::string screenName;
  engine::Ref<engine::Text> title;           // shows screenName
  engine::Ref<AnimatedButton> backButton;    // bound to Close at creation
  engine::Ref<engine::GameObject> alsoHide;  // hidden with the panel, may be none

  // Hides the panel (through its Popup when it has one) and alsoHide, and lets swipes move the ball
  // again.
  void Close();

 protected:
  void Awake() override;
};
