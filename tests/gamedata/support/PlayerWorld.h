#pragma once
// A small world for the player-document tests: a preference store in a temp folder, the design tables
// built in code from short authoring texts, and an object holding the data store and its API.
#include <stdlib.h>

#include <cstdint>
#include <deque>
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
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/player/RuleRandom.h"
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

// Hands out scripted values, then falls back to fixed ones; records every integer range asked for.
class ScriptedRandom : public RuleRandom {
 public:
  std::deque<float> values;
  std::deque<int> ints;
  std::vector<std::pair<int, int>> ranges;
  int valueDraws = 0;

  float Value() override {
    ++valueDraws;
    if (values.empty()) return 0.0f;
    float v = values.front();
    values.pop_front();
    return v;
  }
  int Range(int min, int maxExclusive) override {
    ranges.emplace_back(min, maxExclusive);
    if (ints.empty()) return min;
    int v = ints.front();
    ints.pop_front();
    return v;
  }
};

// Authoring texts of the five tables (tab-separated, one header line).
struct TableTexts {
  std::string dailyTask =
      "id\tname\tinput\tclaim\ttype\n"
      "1\tKnock out 10 balls\t10\t50\t1\n"
      "2\tKnock out 20 balls\t20\t80\t1\n"
      "3\tWin 1 level\t1\t30\t2\n"
      "4\tFind 1 puzzle piece\t1\t40\t3\n"
      "5\tEarn 100 coins\t100\t50\t4\n"
      "6\tGet 1 item\t1\t60\t5\n"
      "7\tClaim 1 puzzle\t1\t100\t6\n";
  std::string taskType =
      "id\ttype\tscore\tminLevel\tduplicate\n"
      "1\tTargetBalls\t1\t0\tYes\n"
      "2\tLevelsWon\t1\t0\tYes\n"
      "3\tPuzzlePieces\t2\t0\tNo\n"
      "4\tCoinsEarned\t1\t0\tYes\n"
      "5\tItemsObtained\t1\t0\tNo\n"
      "6\tPuzzlesClaimed\t1\t3\tNo\n";
  std::string item =
      "id\tname\tprice\ttype\tmethod\n"
      "1\tBall 0\t0\t1\tCoin\n"
      "2\tBall 1\t300\t1\tCoin\n"
      "3\tBall 2\t500\t1\tSpin\n"
      "10\tObstacle 0\t0\t4\tCoin\n"
      "11\tObstacle 1\t300\t4\tCoin\n"
      "17\tHole 0\t0\t5\tCoin\n"
      "18\tHole 1\t300\t5\tCoin\n"
      "24\tMap 0\t0\t3\tCoin\n"
      "25\tMap 1\t300\t3\tCoin\n";
  std::string itemType = "id\ttype\n1\tBall\n3\tMap\n4\tObstacle\n5\tHole\n";
  std::string puzzle =
      "id\tname\treward\tpuzzle\n"
      "1\tBeach\t200\t4\n"
      "2\tCastle\t500\t2\n";
};

template <class Table>
std::shared_ptr<Table> MakeTable(const std::string& text) {
  auto table = std::make_shared<Table>();
  table->OnLoad();
  table->ImportData(text);
  return table;
}

// The file-change counter of the store's SQLite file: one more for every committed write.
inline uint32_t CommitCount(const std::string& folder) {
  std::ifstream file(folder + "/prefs.db", std::ios::binary);
  unsigned char header[28] = {};
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
  return (uint32_t{header[24]} << 24) | (uint32_t{header[25]} << 16) | (uint32_t{header[26]} << 8) |
         uint32_t{header[27]};
}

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
  ConfigManager* config = nullptr;
  DataModel* model = nullptr;
  DataAPIController* api = nullptr;
};

}  // namespace player_test
