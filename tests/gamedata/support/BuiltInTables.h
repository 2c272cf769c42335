#pragma once
#include <memory>

#include "engine/assets/Assets.h"
#include "gamedata/tables/ConfigManager.h"

namespace player_test {

// One shipped design table, read from its asset at once (a missing asset gives an empty table).
template <class Table>
std::shared_ptr<Table> LoadBuiltInTable() {
  auto table = std::make_shared<Table>();
  table->OnLoad();
  table->ImportData(engine::Assets::LoadText(Table::kAssetPath).value_or(""));
  return table;
}

// Gives config the five shipped tables now, as the start-up scene leaves them.
inline void LoadBuiltInTables(ConfigManager& config) {
  config.dailyTaskConfig = LoadBuiltInTable<DailyTaskConfig>();
  config.taskTypeConfig = LoadBuiltInTable<TaskTypeConfig>();
  config.itemConfig = LoadBuiltInTable<ItemConfig>();
  config.itemTypeConfig = LoadBuiltInTable<ItemTypeConfig>();
  config.puzzleConfig = LoadBuiltInTable<PuzzleConfig>();
}

}  // namespace player_test
