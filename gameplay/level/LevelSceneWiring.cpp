/*
 * Connects panels, board and piece templates that are already built into a playable level scene.
 * LinkPanels ties the UI manager and its panels together. Wire then creates the two root objects
 * switched off, fills their references and the ones that point back at them, and only then
 * switches them on, so that components find their fields set when they wake.
 */
#include "gameplay/level/LevelSceneWiring.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/endgame/UIEndGame.h"
#include "gameplay/entities/Coin.h"
#include "gameplay/entities/Player.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/GroundSetting.h"
#include "gameplay/level/LevelController.h"
#include "gameplay/level/UIManager.h"
#include "gameplay/skins/Theme.h"
#include "gameplay/tutorial/UILobby.h"
#include "gameplay/tutorial/UIRevive.h"
#include "gameplay/tutorial/UITotorial.h"

using engine::GameObject;
using OstrevStudio::Scripts::GroundSetting;
using OstrevStudio::Scripts::Entities::Coin;
using OstrevStudio::Scripts::Entities::Player;
using OstrevStudio::Scripts::Manager::LevelController;

// Only ui must be present. A null panel leaves the UI manager's field for it as it was; the lobby
// and the HUD get no reference back here.
void LevelSceneWiring::LinkPanels(const Panels& p) {
  engine::Ref<UIManager> ui = p.ui->ref<UIManager>();
  if (p.endGame) p.endGame->uiManager = ui;
  if (p.tutorialDialog) p.tutorialDialog->uiManager = ui;
  if (p.revive) p.revive->uiManager = ui;
  if (p.hud) p.ui->uiGamePlay = p.hud->ref<UIGamePlay>();
  if (p.endGame) p.ui->uiEndGame = p.endGame->ref<UIEndGame>();
  if (p.tutorialDialog) p.ui->uITotorial = p.tutorialDialog->ref<UITotorial>();
  if (p.lobby) p.ui->uiLobby = p.lobby->ref<UILobby>();
  if (p.revive) p.ui->uiRevive = p.revive->ref<UIRevive>();
}

LevelSceneWiring::Wired LevelSceneWiring::Wire(engine::Engine& engine, const Parts& parts) {
  const Panels& p = parts.panels;
  Wired wired;
  GameObject* managerObject = engine.CreateObject("GameManager");
  // Switched off before the component is added, so that GameManager does not wake while its fields
  // are still empty.
  managerObject->SetActive(false);
  GameManager* manager = wired.manager = managerObject->AddComponent<GameManager>();
  p.ui->gameManager = manager->ref<GameManager>();

  GameObject* controllerObject = engine.CreateObject("LevelController");
  controllerObject->SetActive(false);
  LevelController* controller = wired.controller = controllerObject->AddComponent<LevelController>();
  controller->gameManager = manager->ref<GameManager>();
  controller->ground = parts.board.ground->ref<GroundSetting>();
  controller->enemyPrefab = parts.templates.enemy->ref();
  // The player and coin are held by component, the other templates as whole objects. The result of
  // GetComponent is used at once, so these two templates must carry Player and Coin.
  controller->playerPrefab = parts.templates.player->GetComponent<Player>()->ref<Player>();
  controller->coinPrefab = parts.templates.coin->GetComponent<Coin>()->ref<Coin>();
  controller->holePrefab = parts.templates.hole->ref();
  controller->obstaclePrefab = parts.templates.obstacle->ref();
  controller->puzzlePrefab = parts.templates.puzzle->ref();
  controller->mapSkin = parts.board.theme->ref<Theme>();
  // The HUD is required here, although LinkPanels accepts a null one.
  p.hud->levelController = controller->ref<LevelController>();

  manager->uiManager = p.ui->ref<UIManager>();
  if (p.syncButton) manager->syncBtn = p.syncButton->ref<engine::Button>();
  manager->inGameUI = p.inGameUI->ref();
  manager->tutorial = p.tutorialOverlay->ref();
  manager->tutorialText = p.tutorialText->ref<engine::Text>();
  manager->disableTop = p.disableTop->ref();
  manager->levelController = controller->ref<LevelController>();

  // The panels must be awake before the controller subscribes to them, and the controller must
  // have its level list before the manager spawns a stage from it.
  if (parts.uiRoot) parts.uiRoot->SetActive(true);
  controllerObject->SetActive(true);  // chooses and reads the level list, builds the stage bar
  managerObject->SetActive(true);     // spawns the first stage when the scene starts
  return wired;
}
