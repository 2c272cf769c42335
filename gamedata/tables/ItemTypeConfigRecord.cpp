/*
 * Plain getters over the two columns of an item type row.
 */
#include "gamedata/tables/ItemTypeConfigRecord.h"

int32_t ItemTypeConfigRecord::Id() const { return id; }
const std::string& ItemTypeConfigRecord::Type() const { return type; }
