/*
 * Connects its record type to an asset path and to a comparer on "id".
 */
#include "foundation/tables/PuzzleConfig.h"

#include <memory>

#include "foundation/tables/ConfigCompareKey.h"

PuzzleConfig::PuzzleConfig() : QVDataTable<PuzzleConfigRecord>(kAssetPath) {}

void PuzzleConfig::AddKeySearch() {
  recordCompare = std::make_shared<ConfigCompareKey<PuzzleConfigRecord>>("id");
}
