#include "gamedata/rules/PuzzlePieceRules.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "gamedata/player/RuleRandom.h"

PuzzlePieceRules::PuzzlePieceRules(RuleRandom& random) : random_(random) {}

std::optional<PuzzleArchive> PuzzlePieceRules::GrantPiece(const Collection& puzzles) {
  // Unfinished puzzles with a piece left to find; a record with no missing piece (or none at all) can
  // take no piece and is passed over.
  std::vector<const PuzzleArchive*> open;
  for (const auto& [name, record] : puzzles)
    if (!record.fullCollect &&
        std::find(record.pieces.begin(), record.pieces.end(), false) != record.pieces.end())
      open.push_back(&record);
  if (open.empty()) return std::nullopt;

  int window = std::min<int>(kWindow, static_cast<int>(open.size()));
  int pick = std::clamp(random_.Range(0, window), 0, window - 1);
  PuzzleArchive record = *open[static_cast<std::size_t>(pick)];
  std::vector<std::size_t> missing;
  for (std::size_t i = 0; i < record.pieces.size(); ++i)
    if (!record.pieces[i]) missing.push_back(i);
  if (missing.size() == 1) {
    std::fill(record.pieces.begin(), record.pieces.end(), true);
    record.fullCollect = true;
  } else {
    // One draw among the missing pieces: the same chances as drawing pieces until a missing one comes
    // up, and it always ends.
    int at = std::clamp(random_.Range(0, static_cast<int>(missing.size())), 0,
                        static_cast<int>(missing.size()) - 1);
    record.pieces[missing[static_cast<std::size_t>(at)]] = true;
  }
  return record;
}

int PuzzlePieceRules::CountFullCollect(const Collection& puzzles) {
  int count = 0;
  for (const auto& [name, record] : puzzles)
    if (record.fullCollect && !record.claimed) ++count;
  return count;
}
