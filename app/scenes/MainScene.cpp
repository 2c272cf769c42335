/*
 * Assembles the main scene by gathering the board, the piece templates and the panels in one Parts
 * value. Wire comes last because it needs them all.
 */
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
  LevelSceneWiring::Parts parts;
  parts.board = BoardBuilder::Build(e);
  auto* swipe = e.CreateObject("SwipeDetector")->AddComponent<OstrevStudio::Scripts::SwipeDetector>();
  parts.templates = PieceTemplates::Build(e, swipe);

  // The panels, under the scene's panel holder.
  engine::GameObject* uiRoot = e.CreateObject("UIManager");
  // Kept inactive up to the Wire call, so the panels' components do not wake before they are
  // linked.
  uiRoot->SetActive(false);
  auto* ui = uiRoot->AddComponent<UIManager>();
  parts.uiRoot = uiRoot;
  parts.panels = BuildMainSceneHud(e, uiRoot, ui).panels;
  LevelSceneWiring::Wire(e, parts);
}
