/*
 * Polls input once a frame and raises a shared down event with a direction, or a shared up event
 * without one. The constructor picks touch or key rules by platform, and Update follows that flag,
 * so changing it later switches the rules. One check raises at most one event.
 */
#include "gameplay/altinput/InputManager.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEvent.h"

namespace {

// Built on first use and kept in a function-local static, so listeners can subscribe before an
// instance exists.
engine::UiEvent<TouchDirection>& TouchedDown() {
  static engine::UiEvent<TouchDirection> event;
  return event;
}

engine::UiEvent<>& TouchedUp() {
  static engine::UiEvent<> event;
  return event;
}

// Every key name the input layer reports.
// clang-format off
const char* const kKeyNames[] = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s",
    "t", "u", "v", "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "left", "right", "up", "down", "space", "escape", "return",
};
// clang-format on

bool AnyKeyOrButtonDown(const engine::Input& input) {
  for (const char* key : kKeyNames)
    if (input.GetKeyDown(key)) return true;
  for (int button = 0; button < 3; ++button)
    if (input.GetMouseButtonDown(button)) return true;
  return false;
}

}  // namespace

InputManager::InputManager() {
  std::string platform = engine::Application::platform();
  mobilePlatform = platform == "android" || platform == "ios";
}

int InputManager::SubscribeTouchedDown(OnTouchDown listener) {
  return TouchedDown().AddListener(std::move(listener));
}
void InputManager::UnsubscribeTouchedDown(int id) { TouchedDown().RemoveListener(id); }
int InputManager::SubscribeTouchedUp(OnTouchUp listener) {
  return TouchedUp().AddListener(std::move(listener));
}
void InputManager::UnsubscribeTouchedUp(int id) { TouchedUp().RemoveListener(id); }

void InputManager::Update() {
  if (mobilePlatform)
    CheckTouches();
  else
    CheckKeys();
}

void InputManager::CheckTouches() {
  const engine::Input* input = engine::Input::Current();
  if (!input || input->touchCount() == 0) return;
  // Only the touch at index 0 is read, and phases other than Began and Ended raise nothing.
  engine::Touch touch = input->GetTouch(0);
  if (touch.phase == engine::TouchPhase::Ended) {
    TouchedUp().Invoke();
  } else if (touch.phase == engine::TouchPhase::Began) {
    // On a screen 1080 wide, half is 540: x = 539 gives left and x = 540 gives right.
    float half = engine::Canvas::ScreenSize().x / 2;
    TouchedDown().Invoke(touch.position.x < half ? TouchDirection::left : TouchDirection::right);
  }
}

void InputManager::CheckKeys() {
  const engine::Input* input = engine::Input::Current();
  if (!input) return;
  // The order of the tests decides which event a frame gets: left press, right press, arrow
  // release, then some other press as none. The last test scans the arrows too, but a frame with
  // an arrow press has already been taken by the first two.
  if (input->GetKeyDown("left"))
    TouchedDown().Invoke(TouchDirection::left);
  else if (input->GetKeyDown("right"))
    TouchedDown().Invoke(TouchDirection::right);
  else if (input->GetKeyUp("left") || input->GetKeyUp("right"))
    TouchedUp().Invoke();
  else if (AnyKeyOrButtonDown(*input))
    TouchedDown().Invoke(TouchDirection::none);
}
