/*
 * Plain accessors over one row's cells; the score alone has a setter.
 */
#include "gamedata/tables/TaskTypeConfigRecord.h"

int32_t TaskTypeConfigRecord::Id() const { return id; }
const std::string& TaskTypeConfigRecord::Type() const { return type; }
int32_t TaskTypeConfigRecord::Score() const { return score; }
void TaskTypeConfigRecord::SetScore(int32_t value) { score = value; }
int32_t TaskTypeConfigRecord::Minlevel() const { return minLevel; }
// The match is exact, so "yes" or an empty cell gives false.
bool TaskTypeConfigRecord::Duplicate() const { return duplicate == "Yes"; }
