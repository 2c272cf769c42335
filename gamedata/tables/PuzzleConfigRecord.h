#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// One collectable picture puzzle: a row of PuzzleConfig.
class PuzzleConfigRecord {
 public:
  int32_t Id() const;
  // The puzzle's name: the key of its record in the player's puzzle collection, and its picture's name.
  const std::string& Name() const;
  // Coins paid when the completed puzzle is claimed.
  int32_t Reward() const;
  // Number of pieces.
  int32_t Puzzle() const;

 private:
  int32_t id = 0;
  std::string name;
  int32_t reward = 0;
  int32_t puzzle = 0;

 public:
  // Column order of the table.
  static constexpr auto kFields = std::make_tuple(engine::Field("id", &PuzzleConfigRecord::id),
                                                  engine::Field("name", &PuzzleConfigRecord::name),
                                                  engine::Field("reward", &PuzzleConfigRecord::reward),
                                                  engine::Field("puzzle", &PuzzleConfigRecord::puzzle));
};
