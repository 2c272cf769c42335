/*
 * Sets up the item type table, where a key name absent from kFields would make every lookup return
 * null.
 */
#include "gamedata/tables/ItemTypeConfig.h"

#include <memory>

#include "gamedata/tables/ConfigCompareKey.h"

ItemTypeConfig::ItemTypeConfig() : QVDataTable<ItemTypeConfigRecord>(kAssetPath) {}

void ItemTypeConfig::AddKeySearch() {
  recordCompare = std::make_shared<ConfigCompareKey<ItemTypeConfigRecord>>("id");
}
