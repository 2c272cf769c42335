#pragma once
#include <cstdint>

#include "gamedata/tables/PuzzleConfigRecord.h"
#include "gamedata/tables/QVDataTable.h"

// The collectable picture puzzles; keyed by id.
class PuzzleConfig : public QVDataTable<PuzzleConfigRecord> {
 public:
  static constexpr const char* kAssetPath = "DataTable/PuzzleConfig";
  // Bounds of a puzzle's piece count, which sizes its pieces list in the player document: the
  // collection screen has frames of 2 x 2 and 3 x 3 pieces, so no puzzle has more than 9.
  static constexpr int32_t kMinPieces = 1;
  static constexpr int32_t kMaxPieces = 9;

  // A row whose piece count lies outside kMinPieces .. kMaxPieces is refused at import.
  PuzzleConfig();
  // Keys the rows by "id".
  void AddKeySearch() override;
};
