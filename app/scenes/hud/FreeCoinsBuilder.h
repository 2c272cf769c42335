#pragma once

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AnimatedButton;
class UIGamePlay;
class UiKit;

// The free-coins offer the HUD's plus button opens, and the store's alike: the amount and a watch-ad
// button on a card over a shade; a press anywhere else closes it.
class FreeCoinsBuilder {
 public:
  struct Offer {
    engine::GameObject* root = nullptr;  // "Reward": carries the AnimatedButton that closes it
    engine::Text* amount = nullptr;      // "x100"
    AnimatedButton* watch = nullptr;     // the watch-ad button; the owner binds it
    AnimatedButton* close = nullptr;     // the card's close button; the owner binds it
  };

  // Builds the HUD's offer ("Reward") under parent, hidden, and sets hud's reward and rewardName.
  static engine::GameObject* Build(const UiKit& kit, engine::GameObject* parent, UIGamePlay* hud);
  // The offer's look under parent, hidden, with its buttons unbound.
  static Offer BuildOffer(const UiKit& kit, engine::GameObject* parent);
};
