#pragma once
#include "gamedata/tables/PuzzleConfigRecord.h"
#include "gamedata/tables/QVDataTable.h"

// The collectable picture puzzles; keyed by id.
class PuzzleConfig : public QVDataTable<PuzzleConfigRecord> {
 public:
  static constexpr const char* kAssetPath = "DataTable/PuzzleConfig";

  PuzzleConfig();
  // Keys the rows by "id".
  void AddKeySearch() override;
};
