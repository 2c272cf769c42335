/*
 * Sets up the item table's log name and its single-field row order.
 */
#include "gamedata/tables/ItemConfig.h"

#include <memory>

#include "gamedata/tables/ConfigCompareKey.h"

ItemConfig::ItemConfig() : QVDataTable<ItemConfigRecord>(kAssetPath) {}

void ItemConfig::AddKeySearch() {
  recordCompare = std::make_shared<ConfigCompareKey<ItemConfigRecord>>("id");
}
