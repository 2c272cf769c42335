/*
 * Gives the table base the asset to use and sets a record comparer keyed on "id".
 */
#include "foundation/tables/ItemTypeConfig.h"

#include <memory>

#include "foundation/tables/ConfigCompareKey.h"

ItemTypeConfig::ItemTypeConfig() : QVDataTable<ItemTypeConfigRecord>(kAssetPath) {}

void ItemTypeConfig::AddKeySearch() {
  recordCompare = std::make_shared<ConfigCompareKey<ItemTypeConfigRecord>>("id");
}
