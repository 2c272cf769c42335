/*
 * Names the table for its log lines and sorts and searches its rows by one integer key.
 */
#include "gamedata/tables/DailyTaskConfig.h"

#include <memory>

#include "gamedata/tables/ConfigCompareKey.h"

DailyTaskConfig::DailyTaskConfig() : QVDataTable<DailyTaskConfigRecord>(kAssetPath) {}

void DailyTaskConfig::AddKeySearch() {
  recordCompare = std::make_shared<ConfigCompareKey<DailyTaskConfigRecord>>("id");
}
