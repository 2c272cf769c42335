/*
 * Sets up the puzzle table with its key and a bounded piece count.
 */
#include "gamedata/tables/PuzzleConfig.h"

#include <memory>

#include "gamedata/tables/ConfigCompareKey.h"

// A row that ends before its puzzle cell keeps 0, below the minimum of 1, and is refused.
PuzzleConfig::PuzzleConfig()
    : QVDataTable<PuzzleConfigRecord>(kAssetPath, {{"puzzle", kMinPieces, kMaxPieces}}) {}

void PuzzleConfig::AddKeySearch() {
  recordCompare = std::make_shared<ConfigCompareKey<PuzzleConfigRecord>>("id");
}
