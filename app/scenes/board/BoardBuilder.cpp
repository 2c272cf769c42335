/*
 * Assembles the playing board in code: it makes sure the sprites are loaded, creates the camera
 * rig, the dot template, the ground and the theme, and returns the ground and theme in a Board.
 * The rig and the ground point at each other: CameraFollow takes the ground as its target, while
 * GroundSetting holds the follower and the dot template. The ground stays inactive until those
 * links are made, so the order of the steps in Build matters.
 */
#include "app/scenes/board/BoardBuilder.h"

#include <string>

#include "app/scenes/ui/Palette.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/level/CameraFollow.h"
#include "gameplay/level/GroundSetting.h"
#include "gameplay/skins/SpriteLibControl.h"
#include "gameplay/skins/Theme.h"

namespace {

using engine::GameObject;
using OstrevStudio::Scripts::GroundSetting;

constexpr const char* kSkinSprites = "sprites/skins.json";
constexpr const char* kBoardSprites = "sprites/board.json";
// Dots at -5 and the theme at -10 are told apart by these orders alone, as nothing here offsets
// them in depth.
constexpr int kDotOrder = -5;
constexpr int kThemeOrder = -10;
constexpr float kCameraDistance = 10;

void LoadSprites(engine::Engine& e) {
  engine::SpriteLibrary& library = engine::SpriteLibrary::Default();
  // One sprite stands for the whole file: if "Board Dot" were renamed there, this lookup would
  // miss and the file would be loaded on every build.
  if (!library.Find("Board Dot")) library.Load(kBoardSprites);
  if (!SpriteLibControl::Instance()) {
    // The skins' library is process-wide; the first main scene to load makes it.
    GameObject* holder = e.CreateObject("SpriteLibControl");
    holder->AddComponent<SpriteLibControl>()->AddSpritesFromFile(kSkinSprites);
  }
}

}  // namespace

LevelSceneWiring::Board BoardBuilder::Build(engine::Engine& e) {
  LoadSprites(e);
  LevelSceneWiring::Board board;
  GameObject* rig = e.CreateObject("CameraRig");
  rig->transform().SetPosition({1.5f, 2.5f, 0});
  GameObject* cameraObject = e.CreateObject("Main Camera", rig);
  cameraObject->SetTag("MainCamera");
  // The rig holds the place in the plane and the camera just the offset in z, so moving the rig
  // keeps the distance of 10.
  cameraObject->transform().SetLocalPosition({0, 0, -kCameraDistance});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetBackgroundColor(Palette::kBoardBackground);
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

  // The theme rides on the board's centre; each stage sizes it to its cells.
  GameObject* themeObject = e.CreateObject("Theme", groundObject);
  themeObject->SetTag("Map");
  auto* themeRenderer = themeObject->AddComponent<engine::SpriteRenderer>();
  themeRenderer->SetSortingOrder(kThemeOrder);
  board.theme = themeObject->AddComponent<Theme>();
  board.theme->SkinObs = themeRenderer->ref<engine::SpriteRenderer>();
  // Activated last, so whatever runs on activation finds the follower, the dot and the theme's
  // renderer already set.
  groundObject->SetActive(true);
  return board;
}
