#pragma once
#include "gameplay/templates/PieceTemplates.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Text;
}  // namespace engine
namespace OstrevStudio::Scripts {
class GroundSetting;
}
namespace OstrevStudio::Scripts::Manager {
class LevelController;
}
class GameManager;
class Theme;
class UIEndGame;
class UIGamePlay;
class UILobby;
class UIManager;
class UIRevive;
class UITotorial;

// How the main scene's level play is wired: which panel the UI manager holds, which object each field
// of the scene root (GameManager) and of the level controller points to, and in which order they
// wake. The scene builder and the level tests' fixture build their own objects and wire them here.
class LevelSceneWiring {
 public:
  // The built panels: the ones the UI manager holds and the HUD parts the scene root points to; lobby,
  // revive and syncButton may be null.
  struct Panels {
    UIManager* ui = nullptr;
    UIGamePlay* hud = nullptr;
    UIEndGame* endGame = nullptr;
    UITotorial* tutorialDialog = nullptr;
    UILobby* lobby = nullptr;
    UIRevive* revive = nullptr;
    engine::GameObject* inGameUI = nullptr;         // the HUD part hidden during the tutorial
    engine::GameObject* tutorialOverlay = nullptr;  // carries Tutorial
    engine::Text* tutorialText = nullptr;
    engine::GameObject* disableTop = nullptr;  // shown while the tutorial runs
    engine::Button* syncButton = nullptr;      // uploads the player's progress
  };

  // The built board the level controller plays on.
  struct Board {
    OstrevStudio::Scripts::GroundSetting* ground = nullptr;
    Theme* theme = nullptr;
  };

  // The built parts the scene root and the controller point to.
  struct Parts {
    engine::GameObject* uiRoot = nullptr;  // the UI manager's object, activated first by Wire
    Panels panels;
    Board board;
    PieceTemplates templates;
  };

  struct Wired {
    GameManager* manager = nullptr;
    OstrevStudio::Scripts::Manager::LevelController* controller = nullptr;
  };

  // Points the UI manager at its panels and each panel that reaches back at the UI manager (the HUD
  // parts are left to Wire). Sets fields only: no hook runs.
  static void LinkPanels(const Panels& panels);

  // Creates the scene root "GameManager" and the "LevelController" inactive, points their fields, the
  // UI manager's gameManager and the HUD's levelController at the parts, then activates in this order:
  // uiRoot (when it is not active yet, its panels wake), the controller (it reads the level list,
  // subscribes to the end screen and the tutorial dialog, builds the stage bar) and the scene root
  // (binds the sync button; in the scene's first frame it spawns the first stage and subscribes to the
  // HUD). Call LinkPanels first: the controller finds the end screen and the dialog through the UI
  // manager when it wakes.
  static Wired Wire(engine::Engine& engine, const Parts& parts);
};
