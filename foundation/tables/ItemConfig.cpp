/*
 * Supplies the base table with its asset path and an "id" comparer for records.
 */
#include "foundation/tables/ItemConfig.h"

#include <memory>

#include "foundation/tables/ConfigCompareKey.h"

ItemConfig::ItemConfig() : QVDataTable<ItemConfigRecord>(kAssetPath) {}

void ItemConfig::AddKeySearch() {
  recordCompare = std::make_shared<ConfigCompareKey<ItemConfigRecord>>("id");
}
