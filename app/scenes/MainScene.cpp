#include "app/scenes/MainScene.h"

#include "app/scenes/MainSceneHud.h"
#include "app/scenes/board/BoardBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gameplay/input/SwipeDetector.h"
#include "gameplay/level/LevelSceneWiring.h"
#include "gameplay/level/UIManager.h"
#include "gameplay/templates/PieceTemplates.h"

void BuildMainScene(engine::Engine& e) {
  BoardBuilder::Parts board = BoardBuilder::Build(e);
  auto* swipe = e.CreateObject("SwipeDetector")->AddComponent<OstrevStudio::Scripts::SwipeDetector>();
  PieceTemplates templates = PieceTemplates::Build(e, swipe);

  // The panels, under the scene's panel holder.
  engine::GameObject* uiRoot = e.CreateObject("UIManager");
  uiRoot->SetActive(false);
  auto* ui = uiRoot->AddComponent<UIManager>();
  MainSceneHud panels = BuildMainSceneHud(e, uiRoot, ui);
  LevelSceneWiring::Parts parts;
  parts.uiRoot = uiRoot;
  parts.ui = ui;
  parts.hud = panels.hud;
  parts.inGameUI = panels.inGameUI;
  parts.tutorialOverlay = panels.tutorialOverlay;
  parts.tutorialText = panels.tutorialText;
  parts.disableTop = panels.disableTop;
  parts.syncButton = panels.syncButton;
  parts.ground = board.ground;
  parts.theme = board.theme;
  parts.templates = templates;
  LevelSceneWiring::Wire(e, parts);
}
