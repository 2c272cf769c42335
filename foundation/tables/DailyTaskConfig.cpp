/*
 * Hands its asset path to the table base and has records compared by "id".
 */
#include "foundation/tables/DailyTaskConfig.h"

#include <memory>

#include "foundation/tables/ConfigCompareKey.h"

DailyTaskConfig::DailyTaskConfig() : QVDataTable<DailyTaskConfigRecord>(kAssetPath) {}

void DailyTaskConfig::AddKeySearch() {
  recordCompare = std::make_shared<ConfigCompareKey<DailyTaskConfigRecord>>("id");
}
