#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/scenes/MainScene.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "gamedata/tables/ConfigManager.h"
#include "gamedata/support/BuiltInTables.h"
#include "gameplay/entities/Player.h"
#include "gameplay/level/LevelController.h"

namespace app_test {

// The main scene in this process, headless, on the built-in tables and level list, as the start-up
// scene leaves the game: the persistent managers, then the main scene at the stored level.
class MainSceneWorld {
 public:
  static constexpr int64_t kFrameUs = 16667;

  MainSceneWorld(int levelIndex, bool tutorial) {
    engine::Log::SetStderr(false);
    eng.AddModule(&input);
    eng.AddModule(&physics);
    eng.AddModule(&renderer);
    auto* config = eng.CreateObject("ConfigManager")->AddComponent<ConfigManager>();
    player_test::LoadBuiltInTables(*config);
    config->dataLevel = engine::Assets::LoadText("Levels/levels").value_or("");
    engine::GameObject* dataObject = eng.CreateObject("DataAPIController");
    model = dataObject->AddComponent<DataModel>();
    auto* data = dataObject->AddComponent<DataAPIController>();
    data->SetModel(model);
    data->InitData();
    model->UpdateData(DataPath::TUTORIAL, tutorial);
    model->UpdateData(DataPath::CURRENTLEVEL, levelIndex);
    BuildMainScene(eng);
    Steps(120);  // the stage spawned and the camera settled
    controller = eng.FindObjectOfType<OstrevStudio::Scripts::Manager::LevelController>();
  }
  ~MainSceneWorld() {
    eng.RemoveModule(&renderer);
    eng.RemoveModule(&physics);
    eng.RemoveModule(&input);
    engine::Log::SetStderr(true);
  }
  MainSceneWorld(const MainSceneWorld&) = delete;
  MainSceneWorld& operator=(const MainSceneWorld&) = delete;

  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) eng.Step(kFrameUs);
  }
  // A swipe by move code (0 right, 1 left, 2 up, 3 down), from the middle of the screen.
  void Swipe(int code) {
    const float dx = code == 0 ? 300.0f : code == 1 ? -300.0f : 0.0f;
    const float dy = code == 2 ? 300.0f : code == 3 ? -300.0f : 0.0f;
    input.QueuePointer(0, engine::PointerAction::Down, {540, 900});
    eng.Step(kFrameUs);
    input.QueuePointer(0, engine::PointerAction::Move, {540 + dx, 900 + dy});
    input.QueuePointer(0, engine::PointerAction::Up, {540 + dx, 900 + dy});
    eng.Step(kFrameUs);
  }
  // A tap in the middle of the object's rect, then time for the button's delay. The object must exist.
  void Tap(engine::GameObject* target) {
    ASSERT_NE(target, nullptr);
    engine::Rect r = target->GetComponent<engine::RectTransform>()->WorldRect();
    engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    input.QueuePointer(0, engine::PointerAction::Down, centre);
    Steps(1);
    input.QueuePointer(0, engine::PointerAction::Up, centre);
    Steps(12);
  }
  // A world point in device-screen pixels (origin bottom left).
  static engine::Vec2 OnScreen(engine::Vec3 world) {
    engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  engine::Vec2 PlayerOnScreen() const {
    auto* player = controller->player.get();
    return player ? OnScreen(player->transform().position()) : engine::Vec2{-1, -1};
  }
  static float CellPixels() { return engine::Camera::main()->pixelsPerUnit(); }


  engine::Preferences prefs;
  engine::Input input;
  engine::HeadlessSurface surface;
  engine::Engine eng;
  engine::Physics physics;
  engine::Renderer renderer{surface};
  DataModel* model = nullptr;
  OstrevStudio::Scripts::Manager::LevelController* controller = nullptr;
};

}  // namespace app_test
