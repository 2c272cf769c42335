#pragma once

namespace engine {
class GameObject;
}
class UIGamePlay;
class UiKit;

// The free-coins offer the HUD's plus button opens: the amount and a watch-ad button on a card over
// a shade; a press anywhere else closes it.
class FreeCoinsBuilder {
 public:
  // Builds the offer ("Reward") under parent, hidden, and sets hud's reward and rewardName.
  static engine::GameObject* Build(const UiKit& kit, engine::GameObject* parent, UIGamePlay* hud);
};
