#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Field.h"

// The player's record of one collectable picture puzzle.
struct PuzzleArchive {
  std::string name;          // the puzzle row's name, also its key in the collection
  int size = 0;              // number of pieces
  bool fullCollect = false;  // every piece has been found
  bool claimed = false;      // the completion reward has been taken
  std::vector<bool> pieces;  // one entry per piece, true once found

  static constexpr auto kFields = std::make_tuple(
      engine::Field("name", &PuzzleArchive::name), engine::Field("size", &PuzzleArchive::size),
      engine::Field("fullCollect", &PuzzleArchive::fullCollect),
      engine::Field("claimed", &PuzzleArchive::claimed), engine::Field("pieces", &PuzzleArchive::pieces));
};
