#pragma once
// A small world for the player-document tests: a preference store in a temp folder, the design tables
// built in code from short authoring texts, and an object holding the data store and its API.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/support/StoreCommits.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/DataModel.h"
#include "foundation/support/TestAnalytics.h"
#include "gamedata/support/DesignTexts.h"
#include "gamedata/support/ScriptedRandom.h"
#include "gamedata/tables/ConfigManager.h"

namespace player_test {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "player-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

using test::CommitCount;

// Member order matters: the engine (and the components) go before the store they write to.
class PlayerWorld {
 public:
  explicit PlayerWorld(const std::string& folder, const TableTexts& texts = {}) : prefs(folder) {
    engine::Log::SetStderr(false);
    engine::GameObject* holder = eng.CreateObject("ConfigManager");
    config = holder->AddComponent<ConfigManager>();
    config->dailyTaskConfig = MakeTable<DailyTaskConfig>(texts.dailyTask);
    config->taskTypeConfig = MakeTable<TaskTypeConfig>(texts.taskType);
    config->itemConfig = MakeTable<ItemConfig>(texts.item);
    config->itemTypeConfig = MakeTable<ItemTypeConfig>(texts.itemType);
    config->puzzleConfig = MakeTable<PuzzleConfig>(texts.puzzle);
    engine::GameObject* data = eng.CreateObject("DataAPIController");
    model = data->AddComponent<DataModel>();
    api = data->AddComponent<DataAPIController>();
    api->SetModel(model);
    api->SetRandom(&random);
  }

  // The document as stored in the preference store.
  std::string Stored() const { return prefs.GetString("PlayerData"); }

  engine::Preferences prefs;
  ScriptedRandom random;
  engine::Engine eng;
  analytics_test::TestAnalytics analytics{eng};
  ConfigManager* config = nullptr;
  DataModel* model = nullptr;
  DataAPIController* api = nullptr;
};

}  // namespace player_test
