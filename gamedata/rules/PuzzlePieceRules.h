#pragma once
#include <optional>
#include <string>

#include "engine/json/OrderedMap.h"
#include "gamedata/player/PuzzleArchive.h"

class RuleRandom;

// The puzzle-piece rules over the collection's records (keyed by name, in collection order): which
// puzzle gets the next piece, and how many complete puzzles wait to be claimed. Values in, values out:
// nothing here is stored or saved. The random source must outlive the rules object.
class PuzzlePieceRules {
 public:
  using Collection = engine::OrderedMap<std::string, PuzzleArchive>;
  // Only the first six unfinished puzzles can receive a piece, so they fill roughly in collection order.
  static constexpr int kWindow = 6;

  explicit PuzzlePieceRules(RuleRandom& random);

  // The record of one of the first six unfinished puzzles with a piece left to find, chosen uniformly,
  // with one of its missing pieces, chosen uniformly, found; the last missing piece completes it
  // (fullCollect). None when no puzzle has a piece left. The collection itself is not changed.
  std::optional<PuzzleArchive> GrantPiece(const Collection& puzzles);
  // Puzzles complete and not yet claimed.
  static int CountFullCollect(const Collection& puzzles);

 private:
  RuleRandom& random_;
};
