/*
 * Getters over one item row; the text ones return references into the row, valid only while it
 * exists.
 */
#include "gamedata/tables/ItemConfigRecord.h"

int32_t ItemConfigRecord::Id() const { return id; }
const std::string& ItemConfigRecord::Name() const { return name; }
int32_t ItemConfigRecord::Price() const { return price; }
int32_t ItemConfigRecord::Type() const { return type; }
const std::string& ItemConfigRecord::Method() const { return method; }
