#pragma once
// The main scene as the start-up scene leaves it, headless (input, physics, and a renderer that draws
// no frame unless a screenshot is asked for), on the built-in tables and level list, at a stored level
// with the tutorial done; the stage spawned and the camera settled. Shared by the scene benchmarks.
// The preference store lives in memory, or on SQLite in folder when one is given.
#include <memory>
#include <string>

#include "app/scenes/MainScene.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/Renderer.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "gamedata/tables/ConfigManager.h"

namespace bench {

class BenchScene {
 public:
  static constexpr int64_t kFrameUs = 16667;

  BenchScene(const std::string& levels, int level, const std::string& folder = "")
      : prefs(folder.empty() ? std::make_unique<engine::Preferences>()
                             : std::make_unique<engine::Preferences>(folder)) {
    e.AddModule(&input);
    e.AddModule(&physics);
    e.AddModule(&renderer);
    // The persistent managers the start-up scene would have made.
    auto* config = e.CreateObject("ConfigManager")->AddComponent<ConfigManager>();
    config->dailyTaskConfig = LoadTable<DailyTaskConfig>();
    config->taskTypeConfig = LoadTable<TaskTypeConfig>();
    config->itemConfig = LoadTable<ItemConfig>();
    config->itemTypeConfig = LoadTable<ItemTypeConfig>();
    config->puzzleConfig = LoadTable<PuzzleConfig>();
    config->dataLevel = levels;
    engine::GameObject* dataObject = e.CreateObject("DataAPIController");
    model = dataObject->AddComponent<DataModel>();
    data = dataObject->AddComponent<DataAPIController>();
    data->SetModel(model);
    data->InitData();
    model->UpdateData(DataPath::TUTORIAL, false);
    model->UpdateData(DataPath::CURRENTLEVEL, level);
    BuildMainScene(e);
    Steps(120);
  }
  ~BenchScene() {
    e.RemoveModule(&renderer);
    e.RemoveModule(&physics);
    e.RemoveModule(&input);
  }
  BenchScene(const BenchScene&) = delete;
  BenchScene& operator=(const BenchScene&) = delete;

  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) e.Step(kFrameUs);
  }

  // Members in this order: the engine goes before the modules and the store it uses.
  std::unique_ptr<engine::Preferences> prefs;
  engine::Input input;
  engine::HeadlessSurface surface;
  engine::Engine e;
  engine::Physics physics;
  engine::Renderer renderer{surface};
  DataModel* model = nullptr;
  DataAPIController* data = nullptr;

 private:
  template <class Table>
  static std::shared_ptr<Table> LoadTable() {
    auto table = std::make_shared<Table>();
    table->OnLoad();
    table->ImportData(engine::Assets::LoadText(Table::kAssetPath).value_or(""));
    return table;
  }
};

}  // namespace bench
