#include "app/scenes/MainScene.h"

#include <string>
#include <vector>

#include "app/scenes/MainSceneHud.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/entities/Coin.h"
#include "gameplay/entities/Player.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/input/SwipeDetector.h"
#include "gameplay/level/CameraFollow.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/GroundSetting.h"
#include "gameplay/level/LevelController.h"
#include "gameplay/level/UIManager.h"
#include "gameplay/skins/SpriteLibControl.h"
#include "gameplay/skins/Theme.h"
#include "gameplay/templates/PieceTemplates.h"
#include "metagame/link/MetaGameScreens.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using OstrevStudio::Scripts::GroundSetting;
using OstrevStudio::Scripts::SwipeDetector;
using OstrevStudio::Scripts::Manager::LevelController;

constexpr const char* kSkinSprites = "sprites/skins.json";
constexpr const char* kBoardSprites = "sprites/board.json";
constexpr int kDotOrder = -5;
constexpr int kThemeOrder = -10;
constexpr float kCameraDistance = 10;

const Color kBackground = Color::FromRgba8(20, 27, 45);

// --- UI helpers

engine::RectTransform* Rect(GameObject* o, Vec2 anchor, Vec2 position, Vec2 size) {
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->Set(anchor, anchor, {0.5f, 0.5f}, position, size);
  return rect;
}

GameObject* Node(engine::Engine& e, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                 Vec2 size) {
  GameObject* o = e.CreateObject(name, parent);
  Rect(o, anchor, position, size);
  return o;
}

engine::Text* Label(engine::Engine& e, GameObject* parent, const std::string& name, Vec2 anchor,
                    Vec2 position, Vec2 size, int fontSize, const std::string& text, bool bold = false) {
  GameObject* o = Node(e, parent, name, anchor, position, size);
  auto* label = o->AddComponent<engine::Text>();
  label->SetFontSize(fontSize);
  label->SetText(text);
  label->SetBold(bold);
  label->SetRaycastTarget(false);
  return label;
}

engine::Image* Picture(GameObject* o, const std::string& sprite, Color color = Color::White(),
                       bool takesPointer = false) {
  auto* image = o->AddComponent<engine::Image>();
  if (!sprite.empty()) image->SetSprite(sprite);
  image->SetColor(color);
  image->SetRaycastTarget(takesPointer);
  return image;
}

engine::Button* MakeButton(engine::Engine& e, GameObject* parent, const std::string& name, Vec2 anchor,
                           Vec2 position, Vec2 size, const std::string& sprite, const std::string& text,
                           int fontSize) {
  GameObject* o = Node(e, parent, name, anchor, position, size);
  Picture(o, sprite, Color::White(), true);
  auto* button = o->AddComponent<engine::Button>();
  Label(e, o, "Label", {0.5f, 0.5f}, {0, 0}, size, fontSize, text, true);
  return button;
}

// --- sprites

void LoadSprites(engine::Engine& e) {
  engine::SpriteLibrary& library = engine::SpriteLibrary::Default();
  if (!library.Find("Board Dot")) library.Load(kBoardSprites);
  if (!SpriteLibControl::Instance()) {
    // The skins' library is process-wide; the first main scene to load makes it.
    GameObject* holder = e.CreateObject("SpriteLibControl");
    holder->AddComponent<SpriteLibControl>()->AddSpritesFromFile(kSkinSprites);
  }
}

// --- the board

struct Board {
  GroundSetting* ground = nullptr;
  Theme* theme = nullptr;
};

Board BuildBoard(engine::Engine& e) {
  Board board;
  GameObject* rig = e.CreateObject("CameraRig");
  rig->transform().SetPosition({1.5f, 2.5f, 0});
  GameObject* cameraObject = e.CreateObject("Main Camera", rig);
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetLocalPosition({0, 0, -kCameraDistance});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetBackgroundColor(kBackground);
  camera->SetOrthographicSize(10.5f);

  GameObject* dot = e.CreateTemplate("Dot");
  auto* dotRenderer = dot->AddComponent<engine::SpriteRenderer>();
  dotRenderer->SetSprite(std::string("Board Dot"));
  dotRenderer->SetSize({0.14f, 0.14f});
  dotRenderer->SetSortingOrder(kDotOrder);

  GameObject* groundObject = e.CreateObject("Ground");
  groundObject->SetActive(false);
  auto* follow = rig->AddComponent<CameraFollow>();
  follow->parent = rig->ref();
  follow->target = groundObject->ref();
  board.ground = groundObject->AddComponent<GroundSetting>();
  board.ground->cameraFollow = follow->ref<CameraFollow>();
  board.ground->dot = dot->ref();

  // The theme rides on the board's centre and covers the widest view a board asks for.
  GameObject* themeObject = e.CreateObject("Theme", groundObject);
  themeObject->SetTag("Map");
  auto* themeRenderer = themeObject->AddComponent<engine::SpriteRenderer>();
  themeRenderer->SetSortingOrder(kThemeOrder);
  themeRenderer->SetSize({17, 17 * engine::Camera::kScreenHeight / engine::Camera::kScreenWidth});
  board.theme = themeObject->AddComponent<Theme>();
  board.theme->SkinObs = themeRenderer->ref<engine::SpriteRenderer>();
  groundObject->SetActive(true);
  return board;
}

}  // namespace

void BuildMainScene(engine::Engine& e) {
  MetaGameScreens::Wire();
  LoadSprites(e);

  Board board = BuildBoard(e);
  auto* swipe = e.CreateObject("SwipeDetector")->AddComponent<SwipeDetector>();
  PieceTemplates templates = PieceTemplates::Build(e, swipe);

  // The panels, under the scene's panel holder.
  GameObject* uiRoot = e.CreateObject("UIManager");
  uiRoot->SetActive(false);
  auto* ui = uiRoot->AddComponent<UIManager>();
  MainSceneHud panels = BuildMainSceneHud(e, uiRoot, ui);
  GameObject* canvas = panels.canvas;
  UIGamePlay* hud = panels.hud;
  // The progress upload has no place on this screen yet; the button is there for the handler.
  engine::Button* sync =
      MakeButton(e, canvas, "SyncButton", {1, 1}, {-110, -110}, {140, 100}, "UI Dark Button", "SYNC", 36);
  sync->gameObject()->SetActive(false);

  GameObject* managerObject = e.CreateObject("GameManager");
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<GameManager>();
  ui->gameManager = manager->ref<GameManager>();

  GameObject* controllerObject = e.CreateObject("LevelController");
  controllerObject->SetActive(false);
  auto* controller = controllerObject->AddComponent<LevelController>();
  controller->gameManager = manager->ref<GameManager>();
  controller->ground = board.ground->ref<GroundSetting>();
  controller->enemyPrefab = templates.enemy->ref();
  controller->playerPrefab = templates.player->GetComponent<OstrevStudio::Scripts::Entities::Player>()
                                 ->ref<OstrevStudio::Scripts::Entities::Player>();
  controller->coinPrefab = templates.coin->GetComponent<OstrevStudio::Scripts::Entities::Coin>()
                               ->ref<OstrevStudio::Scripts::Entities::Coin>();
  controller->holePrefab = templates.hole->ref();
  controller->obstaclePrefab = templates.obstacle->ref();
  controller->puzzlePrefab = templates.puzzle->ref();
  controller->mapSkin = board.theme->ref<Theme>();
  hud->levelController = controller->ref<LevelController>();

  manager->uiManager = ui->ref<UIManager>();
  manager->syncBtn = sync->ref<engine::Button>();
  manager->inGameUI = panels.inGameUI->ref();
  manager->tutorial = panels.tutorialOverlay->ref();
  manager->tutorialText = panels.tutorialText->ref<engine::Text>();
  manager->disableTop = panels.disableTop->ref();
  manager->levelController = controller->ref<LevelController>();

  uiRoot->SetActive(true);
  controllerObject->SetActive(true);  // chooses and reads the level list, builds the stage bar
  managerObject->SetActive(true);     // spawns the first stage when the scene starts
}
