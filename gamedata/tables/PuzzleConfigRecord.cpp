/*
 * Getters over one puzzle row; an import admits only rows whose Puzzle() lies within the table's
 * bounds.
 */
#include "gamedata/tables/PuzzleConfigRecord.h"

int32_t PuzzleConfigRecord::Id() const { return id; }
const std::string& PuzzleConfigRecord::Name() const { return name; }
int32_t PuzzleConfigRecord::Reward() const { return reward; }
int32_t PuzzleConfigRecord::Puzzle() const { return puzzle; }
