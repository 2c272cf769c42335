/*
 * Ties the daily-task rows to their asset path and has them compared by the id field.
 */
#include "gamedata/tables/TaskTypeConfig.h"

#include <memory>

#include "gamedata/tables/ConfigCompareKey.h"

TaskTypeConfig::TaskTypeConfig() : QVDataTable<TaskTypeConfigRecord>(kAssetPath) {}

void TaskTypeConfig::AddKeySearch() {
  recordCompare = std::make_shared<ConfigCompareKey<TaskTypeConfigRecord>>("id");
}
