#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "gameplay/altinput/TouchDirection.h"

// Turns a touch on the left or right half of the screen (mobile), or the left and right arrow keys
// (elsewhere), into two process-wide events shared by every instance. Checked once a frame in Update.
// Listeners run inside that Update and may subscribe or unsubscribe; one added during a raise waits
// for the next.
class InputManager : public engine::Component {
  ENGINE_COMPONENT(InputManager)

 public:
  using OnTouchDown = std::function<void(TouchDirection td)>;
  using OnTouchUp = std::function<void()>;

  InputManager();

  // Touch rules when set, key rules when not; set from the application's platform when made.
  bool mobilePlatform = false;

  // Return an id for the matching unsubscribe.
  static int SubscribeTouchedDown(OnTouchDown listener);
  static void UnsubscribeTouchedDown(int id);
  static int SubscribeTouchedUp(OnTouchUp listener);
  static void UnsubscribeTouchedUp(int id);

 protected:
  void Update() override;

 private:
  void CheckTouches();
  void CheckKeys();
};
