/*
 * Read access to a row whose fields the import fills by position through kFields; a short row
 * keeps defaults.
 */
#include "gamedata/tables/DailyTaskConfigRecord.h"

int32_t DailyTaskConfigRecord::Id() const { return id; }
const std::string& DailyTaskConfigRecord::Name() const { return name; }
int32_t DailyTaskConfigRecord::Input() const { return input; }
int32_t DailyTaskConfigRecord::Claim() const { return claim; }
int32_t DailyTaskConfigRecord::Type() const { return type; }
