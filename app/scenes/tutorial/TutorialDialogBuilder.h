#pragma once

namespace engine {
class GameObject;
}
class UITotorial;
class UiKit;

// The tutorial's end-of-level dialog: the level's title, the coins won and the next button on a card
// over a shade.
class TutorialDialogBuilder {
 public:
  // Builds the dialog ("UITotorial") under canvas, closed, and sets its references but uiManager;
  // textTop is what the dialog hides while it is open (the tutorial's banner).
  static UITotorial* Build(const UiKit& kit, engine::GameObject* canvas, engine::GameObject* textTop);
};
