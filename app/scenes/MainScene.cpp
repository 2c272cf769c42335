#include "app/scenes/MainScene.h"

#include "app/scenes/MainSceneHud.h"
#include "app/scenes/board/BoardBuilder.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "gameplay/input/SwipeDetector.h"
#include "gameplay/level/LevelSceneWiring.h"
#include "gameplay/level/UIManager.h"
#include "gameplay/templates/PieceTemplates.h"
#include "metagame/link/MetaGameScreens.h"

void BuildMainScene(engine::Engine& e) {
  MetaGameScreens::Wire();

  BoardBuilder::Parts board = BoardBuilder::Build(e);
  auto* swipe = e.CreateObject("SwipeDetector")->AddComponent<OstrevStudio::Scripts::SwipeDetector>();
  PieceTemplates templates = PieceTemplates::Build(e, swipe);

  // The panels, under the scene's panel holder.
  engine::GameObject* uiRoot = e.CreateObject("UIManager");
  uiRoot->SetActive(false);
  auto* ui = uiRoot->AddComponent<UIManager>();
  MainSceneHud panels = BuildMainSceneHud(e, uiRoot, ui);
  // The progress upload has no place on this screen yet; the button is there for the handler.
  engine::Button* sync = UiKit(e).PlainButton(panels.canvas, "SyncButton", UiKit::kTopRight, {-110, -110},
                                              {140, 100}, "UI Dark Button", "SYNC", 36);
  sync->gameObject()->SetActive(false);

  LevelSceneWiring::Parts parts;
  parts.uiRoot = uiRoot;
  parts.ui = ui;
  parts.hud = panels.hud;
  parts.inGameUI = panels.inGameUI;
  parts.tutorialOverlay = panels.tutorialOverlay;
  parts.tutorialText = panels.tutorialText;
  parts.disableTop = panels.disableTop;
  parts.syncButton = sync;
  parts.ground = board.ground;
  parts.theme = board.theme;
  parts.templates = templates;
  LevelSceneWiring::Wire(e, parts);
}
