#pragma once

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class UIGamePlay;
class UiKit;

// The in-level HUD, laid out as a phone game's: the level title with the stage bar, the settings
// and sync buttons and the coins at the top, the meta-screen buttons with their badge dots beside the stage bar,
// the debug aids, the offers and the hint strip at the bottom, and the screens the HUD opens (free
// coins, restart confirmation, daily tasks, store, puzzle collection, settings, reward calendar); the
// meta-game's screens among them are handed to the HUD with their own steps.
class HudBuilder {
 public:
  struct Parts {
    UIGamePlay* hud = nullptr;               // on "UIGamePlay"
    engine::GameObject* inGameUI = nullptr;  // "InGame": the part hidden during the tutorial
    engine::Button* syncButton = nullptr;    // "InGame/SyncButton": uploads the player's progress
  };

  // Builds the HUD ("UIGamePlay") under canvas and sets its references.
  static Parts Build(const UiKit& kit, engine::GameObject* canvas);
};
