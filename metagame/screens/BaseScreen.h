#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AnimatedButton;

// The shared base of the main scene's full-screen menus (store, daily tasks, puzzle collection): a
// back button that returns to the lobby, a title, and one hook in which each screen binds its own
// widgets once. What must happen at every opening is the screen's own show operation. Main thread only.
class BaseScreen : public engine::Component {
  ENGINE_COMPONENT(BaseScreen)

 public:
  // --- set in the scene
  engine::Ref<engine::GameObject> lobbyScreen;  // shown again when the screen closes
  engine::Ref<AnimatedButton> backBtn;
  engine::Ref<engine::Text> screenNameText;
  std::string screenName;

  // The one-time binding hook, run by the creation step; the base does nothing. An override writes
  // screenName into screenNameText, calls this, and binds its screen's buttons.
  virtual void SetScreenName();
  // The back action: refreshes the task dot first when this is the daily tasks screen (its object
  // carries a TaskScreen), shows lobbyScreen, hides the screen's object, lets swipes move the ball.
  void Back();

 protected:
  // Binds Back to backBtn, then runs SetScreenName (once per screen object).
  void Awake() override;
};
