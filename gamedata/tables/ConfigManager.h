#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "foundation/helpers/Singleton.h"
#include "gamedata/tables/DailyTaskConfig.h"
#include "gamedata/tables/ItemConfig.h"
#include "gamedata/tables/ItemTypeConfig.h"
#include "gamedata/tables/PuzzleConfig.h"
#include "gamedata/tables/TaskTypeConfig.h"

// Owns the five design tables for the whole run (a persistent singleton of the start-up scene). Init
// loads them one per frame step, in the order DailyTaskConfig, TaskTypeConfig, ItemConfig,
// ItemTypeConfig, PuzzleConfig, each from its asset "DataTable/<Name>". A table whose asset is missing
// stays null, is logged as an error naming it and is reported by missingTable(); loading then waits for
// it for ever and the completion action never runs. Main thread only.
class ConfigManager : public Singleton<ConfigManager> {
  ENGINE_COMPONENT(ConfigManager)

 public:
  // The built-in level list (JSON), set on the component in the start-up scene: the level loader's
  // last fallback.
  std::string dataLevel;
  // Downloaded level text; nothing writes it yet.
  std::string levelData;
  // The tables, null until loaded. Rows are shared: a change to a row is seen by every later reader.
  std::shared_ptr<DailyTaskConfig> dailyTaskConfig;
  std::shared_ptr<TaskTypeConfig> taskTypeConfig;
  std::shared_ptr<ItemConfig> itemConfig;
  std::shared_ptr<ItemTypeConfig> itemTypeConfig;
  std::shared_ptr<PuzzleConfig> puzzleConfig;

  // Starts loading as a routine of this component: the first table loads now, each next one a frame
  // later, and `callback` (may be empty) runs in the frame after the fifth. Call it once, while active.
  void Init(std::function<void()> callback);

  // All five tables are loaded.
  bool loaded() const;
  // The asset path of a table that could not be loaded ("DataTable/ItemConfig"); empty while none.
  const std::string& missingTable() const { return missingTable_; }

 private:
  engine::Routine InitStart(std::function<void()> callback);
  // Reads one table from its asset; null (and missingTable_ set, an error logged) when it is missing.
  template <class Table>
  std::shared_ptr<Table> LoadTable();

  std::string missingTable_;
};
