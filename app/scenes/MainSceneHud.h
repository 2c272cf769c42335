#pragma once
#include "gameplay/level/LevelSceneWiring.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class UIManager;

// The main scene's panels on its 1080 x 1920 canvas, laid out as a phone game's HUD: the level title
// and the coins at the top with the stage bar under them, the meta-screen buttons below, the offers
// at the bottom, and the dialogs (free coins, restart confirmation, end-of-level screen, tutorial
// dialog, the meta-game screens) centred.
struct MainSceneHud {
  engine::GameObject* canvas = nullptr;  // "UIManager/Canvas"
  LevelSceneWiring::Panels panels;       // what the scene's wiring points to
};

// Builds the panels under uiRoot (the object holding ui, still inactive: the panels' components wake
// when the caller activates it) and links ui and its panels (LevelSceneWiring::LinkPanels). The caller
// wires the level controller and the game manager (LevelSceneWiring::Wire). Loads the HUD's sprites the
// first time.
MainSceneHud BuildMainSceneHud(engine::Engine& engine, engine::GameObject* uiRoot, UIManager* ui);
