#pragma once

namespace engine {
class GameObject;
}
class UIEndGame;
class UiKit;

// The end-of-level screen: over a shade, a card with the coins won and either the win panel (the
// rewards' slots, the doubled claim for an ad and the claim) or the lose panel (the revive for an ad,
// the restart, and a corner restart that is there from the first moment).
class EndGameBuilder {
 public:
  // Builds the screen ("UIEndGame") under canvas with its container closed, and sets its references
  // but uiManager.
  static UIEndGame* Build(const UiKit& kit, engine::GameObject* canvas);
};
