/*
 * Maps a draw to a prize key, and a key to its item type.
 */
#include "gamedata/rules/SpinPrizeRules.h"

std::string_view SpinPrizeRules::KeyFor(float value) {
  const float r = value * 100.0f;
  // The comparison is strict, so a draw exactly on a threshold falls to a later row.
  for (const Row& row : kTable)
    if (row.threshold > r) return row.key;
  return kTable.back().key;
}

int SpinPrizeRules::ItemTypeOf(std::string_view key) {
  if (key == "Ball") return 1;
  if (key == "Obstacle") return 4;
  if (key == "Hole") return 5;
  if (key == "Map") return 3;
  return 0;
}
