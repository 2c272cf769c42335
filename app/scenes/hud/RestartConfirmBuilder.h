#pragma once

namespace engine {
class GameObject;
}
class UIGamePlay;
class UiKit;

// The dialog the HUD's restart button opens: "no" closes it, "yes" restarts the level.
class RestartConfirmBuilder {
 public:
  // Builds the dialog ("ResetConfirm") under parent, hidden, and sets hud's resetConfirm.
  static engine::GameObject* Build(const UiKit& kit, engine::GameObject* parent, UIGamePlay* hud);
};
