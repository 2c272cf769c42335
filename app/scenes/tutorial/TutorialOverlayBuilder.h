#pragma once

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class UiKit;

// The tutorial's overlay: a shade with a spotlight on the board and the top, the swipe arrow with its
// gliding touch ring, and the banner with the tutorial's text. Nothing on it takes a touch: the player
// swipes through it.
class TutorialOverlayBuilder {
 public:
  struct Parts {
    engine::GameObject* overlay = nullptr;     // "Tutorial", carries Tutorial
    engine::Text* text = nullptr;              // the banner's text
    engine::GameObject* disableTop = nullptr;  // "DisableTop", holds the banner
  };

  // Builds the overlay and the banner under canvas, in that order.
  static Parts Build(const UiKit& kit, engine::GameObject* canvas);
};
