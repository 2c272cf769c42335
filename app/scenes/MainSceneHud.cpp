/*
 * Builds the main scene's canvas and panels and gathers pointers to them in one value. Each
 * builder adds its part under the same canvas, and the order of the calls is also the drawing
 * order. Once each pointer is filled in, LinkPanels connects the panels to one another.
 */
#include "app/scenes/MainSceneHud.h"

#include "app/scenes/endgame/EndGameBuilder.h"
#include "app/scenes/hud/HudBuilder.h"
#include "app/scenes/tutorial/TutorialDialogBuilder.h"
#include "app/scenes/tutorial/TutorialOverlayBuilder.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/level/LevelSceneWiring.h"
#include "gameplay/tutorial/UILobby.h"
#include "gameplay/tutorial/UIRevive.h"

namespace {
constexpr const char* kHudSprites = "sprites/ui.json";
}

MainSceneHud BuildMainSceneHud(engine::Engine& e, engine::GameObject* uiRoot, UIManager* ui) {
  engine::SpriteLibrary& library = engine::SpriteLibrary::Default();
  // One sprite stands for the whole sheet: if it is found, the sheet was loaded by an earlier
  // build of the scene and is not read again.
  if (!library.Find("Hud Panel")) library.Load(kHudSprites);

  const UiKit kit(e);
  MainSceneHud parts;
  parts.panels.ui = ui;
  engine::GameObject* canvas = e.CreateObject("Canvas", uiRoot);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  parts.canvas = canvas;
  // Drawn in this order: the HUD with its screens, the tutorial overlay, the end screen, the dialog.
  HudBuilder::Parts hud = HudBuilder::Build(kit, canvas);
  parts.panels.hud = hud.hud;
  parts.panels.inGameUI = hud.inGameUI;
  parts.panels.syncButton = hud.syncButton;
  // Has to come before the dialog, which is given the parent of this overlay's text object.
  TutorialOverlayBuilder::Parts tutorial = TutorialOverlayBuilder::Build(kit, canvas);
  parts.panels.tutorialOverlay = tutorial.overlay;
  parts.panels.tutorialText = tutorial.text;
  parts.panels.disableTop = tutorial.disableTop;
  parts.panels.endGame = EndGameBuilder::Build(kit, canvas);
  // The dialog hides the tutorial's text with its banner while it is open.
  parts.panels.tutorialDialog = TutorialDialogBuilder::Build(kit, canvas, tutorial.text->gameObject()->parent());

  // These two have no builder of their own: each is a stretched object with its component.
  parts.panels.lobby = kit.Stretched(canvas, "UILobby")->AddComponent<UILobby>();
  parts.panels.revive = kit.Stretched(canvas, "UIRevive")->AddComponent<UIRevive>();

  // Must stay after the last assignment to parts.panels, or a panel would still be missing when
  // the links are made.
  LevelSceneWiring::LinkPanels(parts.panels);
  return parts;
}
