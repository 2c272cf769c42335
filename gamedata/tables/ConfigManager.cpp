/*
 * Reads the design tables one after another in a coroutine, each parsed and sorted before its
 * pointer is set, and then runs the completion action. A null pointer is what holds the sequence,
 * so a table whose rows were all refused still counts as loaded.
 */
#include "gamedata/tables/ConfigManager.h"

#include <optional>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

void ConfigManager::Init(std::function<void()> callback) { StartRoutine(InitStart(std::move(callback))); }

// Turns true with the fifth pointer, before the callback has run.
bool ConfigManager::loaded() const {
  return dailyTaskConfig && taskTypeConfig && itemConfig && itemTypeConfig && puzzleConfig;
}

template <class Table>
std::shared_ptr<Table> ConfigManager::LoadTable() {
  std::optional<std::string> text = engine::Assets::LoadText(Table::kAssetPath);
  if (!text) {
    if (missingTable_.empty()) missingTable_ = Table::kAssetPath;
    engine::Log::Error(std::string("ConfigManager: design table ") + Table::kAssetPath + " is missing");
    return nullptr;
  }
  auto table = std::make_shared<Table>();
  // OnLoad sets the comparer that ImportData sorts the rows with.
  table->OnLoad();
  table->ImportData(*text);
  return table;
}

// callback is taken by value so that it lives in the coroutine frame across the waits.
engine::Routine ConfigManager::InitStart(std::function<void()> callback) {
  ConfigManager* self = this;
  // One table per frame step; a missing one is waited for (never arrives), which holds start-up here.
  dailyTaskConfig = LoadTable<DailyTaskConfig>();
  co_await engine::WaitUntil{[self] { return self->dailyTaskConfig != nullptr; }};
  taskTypeConfig = LoadTable<TaskTypeConfig>();
  co_await engine::WaitUntil{[self] { return self->taskTypeConfig != nullptr; }};
  itemConfig = LoadTable<ItemConfig>();
  co_await engine::WaitUntil{[self] { return self->itemConfig != nullptr; }};
  itemTypeConfig = LoadTable<ItemTypeConfig>();
  co_await engine::WaitUntil{[self] { return self->itemTypeConfig != nullptr; }};
  puzzleConfig = LoadTable<PuzzleConfig>();
  co_await engine::WaitUntil{[self] { return self->puzzleConfig != nullptr; }};
  if (callback) callback();
}
