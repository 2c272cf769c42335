/*
 * Checks which puzzle and which missing piece a grant picks, when a grant gives nothing, and how
 * completed puzzles are counted. GrantPiece returns a changed copy of one record and leaves the
 * collection as it was, so tests that grant repeatedly put the copy back with Store before asking
 * again. Scripted draws fix the choice and record the ranges asked for, which shows how many
 * candidates there were; one test uses seeded draws to fill a whole collection.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/random/Random.h"
#include "gamedata/player/RuleRandom.h"
#include "gamedata/rules/PuzzlePieceRules.h"
#include "support/ScriptedRandom.h"

using player_test::ScriptedRandom;
using Collection = PuzzlePieceRules::Collection;

namespace {

// Builds a record whose size and completion mark follow from its pieces. The size is read before
// the vector is moved away.
PuzzleArchive Puzzle(const std::string& name, std::vector<bool> pieces) {
  PuzzleArchive record;
  record.name = name;
  record.size = static_cast<int>(pieces.size());
  record.pieces = std::move(pieces);
  // The emptiness check is needed because all_of is true for an empty range, which would mark a
  // puzzle without pieces as complete.
  record.fullCollect = !record.pieces.empty() && std::all_of(record.pieces.begin(), record.pieces.end(),
                                                             [](bool found) { return found; });
  return record;
}

// Puzzles "P1" .. "Pcount" of three missing pieces each, in collection order.
Collection Unfinished(int count) {
  Collection puzzles;
  for (int i = 1; i <= count; ++i) {
    std::string name = "P" + std::to_string(i);
    puzzles[name] = Puzzle(name, {false, false, false});
  }
  return puzzles;
}

// Puts a granted record back under its own name, replacing the old one. The name is copied first,
// so the key does not depend on the record being moved.
void Store(Collection& puzzles, PuzzleArchive record) {
  std::string name = record.name;
  puzzles[name] = std::move(record);
}

// Counts the found pieces over the whole collection, so a grant can be checked to add exactly one.
int Found(const Collection& puzzles) {
  int found = 0;
  for (const auto& [name, record] : puzzles)
    found += static_cast<int>(std::count(record.pieces.begin(), record.pieces.end(), true));
  return found;
}

TEST(PuzzlePieceRulesTest, OnlyTheFirstSixUnfinishedPuzzlesCanTakeAPiece) {
  ScriptedRandom random;
  // The first number picks the puzzle, the second the piece among its missing ones.
  random.ints = {5, 1};
  const Collection puzzles = Unfinished(10);
  std::optional<PuzzleArchive> granted = PuzzlePieceRules(random).GrantPiece(puzzles);
  ASSERT_TRUE(granted);
  // Index 5 in the order P1, P2, P3 and so on is P6. Plain text order would put P10 right after P1
  // and give P5 instead.
  EXPECT_EQ(granted->name, "P6");
  ASSERT_EQ(random.ranges.size(), 2u);
  // The upper bound is exclusive, so 0 to 5 can be drawn although ten puzzles are unfinished.
  EXPECT_EQ(random.ranges[0], (std::pair<int, int>{0, 6}));
  EXPECT_EQ(random.ranges[1], (std::pair<int, int>{0, 3})) << "among the three missing pieces";
  EXPECT_EQ(granted->pieces, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(granted->fullCollect);
  EXPECT_EQ(Found(puzzles), 0) << "the collection itself is left alone";
}

TEST(PuzzlePieceRulesTest, ThePieceDrawIsAmongTheMissingOnes) {
  ScriptedRandom random;
  random.ints = {0, 1};
  Collection puzzles;
  // The missing pieces are at indexes 1, 3 and 4. A draw of 1 therefore means index 3, not piece
  // 1.
  puzzles["A"] = Puzzle("A", {true, false, true, false, false});
  std::optional<PuzzleArchive> granted = PuzzlePieceRules(random).GrantPiece(puzzles);
  ASSERT_TRUE(granted);
  EXPECT_EQ(random.ranges[1], (std::pair<int, int>{0, 3}));
  EXPECT_EQ(granted->pieces, (std::vector<bool>{true, false, true, true, false}))
      << "the second missing piece";
}

TEST(PuzzlePieceRulesTest, TheLastMissingPieceCompletesThePuzzle) {
  ScriptedRandom random;
  // One number is enough: it picks the puzzle, and a single missing piece leaves nothing to
  // choose.
  random.ints = {0};
  Collection puzzles;
  puzzles["Beach"] = Puzzle("Beach", {true, false, true, true});
  std::optional<PuzzleArchive> granted = PuzzlePieceRules(random).GrantPiece(puzzles);
  ASSERT_TRUE(granted);
  EXPECT_EQ(random.ranges.size(), 1u) << "no piece draw for the last one";
  EXPECT_EQ(granted->pieces, (std::vector<bool>{true, true, true, true}));
  EXPECT_TRUE(granted->fullCollect);
}

TEST(PuzzlePieceRulesTest, WithEveryPuzzleCompleteNothingIsGranted) {
  ScriptedRandom random;
  Collection puzzles;
  puzzles["Beach"] = Puzzle("Beach", {true, true, true, true});
  puzzles["Castle"] = Puzzle("Castle", {true, true});
  EXPECT_EQ(PuzzlePieceRules(random).GrantPiece(puzzles), std::nullopt);
  EXPECT_EQ(PuzzlePieceRules(random).GrantPiece({}), std::nullopt);
  // Neither the completed collection nor the empty one asks for a draw.
  EXPECT_TRUE(random.ranges.empty());
}

TEST(PuzzlePieceRulesTest, RecordsWithNoPieceLeftToFindArePassedOver) {
  ScriptedRandom random;
  random.ints = {0, 0};
  Collection puzzles;
  PuzzleArchive odd = Puzzle("Beach", {true, true, true, true});
  odd.fullCollect = false;  // every piece found, yet not marked complete
  puzzles["Beach"] = odd;
  // A puzzle with no pieces is not marked complete either, so it too must be skipped for having
  // nothing missing. That leaves Castle as the sole candidate, hence the range 0 to 1 below.
  puzzles["Empty"] = Puzzle("Empty", {});
  puzzles["Castle"] = Puzzle("Castle", {false, false});
  PuzzlePieceRules rules(random);
  std::optional<PuzzleArchive> granted = rules.GrantPiece(puzzles);
  ASSERT_TRUE(granted);
  EXPECT_EQ(granted->name, "Castle");
  EXPECT_EQ(random.ranges[0], (std::pair<int, int>{0, 1}));
  // Without this the second grant would see Castle with both pieces missing and could not complete
  // it. The second grant needs no piece draw, and its puzzle draw falls back to the range's
  // minimum, 0, once the script is used up.
  Store(puzzles, *granted);
  granted = rules.GrantPiece(puzzles);
  ASSERT_TRUE(granted);
  EXPECT_EQ(granted->name, "Castle");
  EXPECT_TRUE(granted->fullCollect);
  Store(puzzles, *granted);
  EXPECT_EQ(rules.GrantPiece(puzzles), std::nullopt);
}

TEST(PuzzlePieceRulesTest, UniformDrawsFillEveryPuzzleOnePieceAtATime) {
  // The seed makes the run repeatable, but the expected totals do not depend on the numbers drawn:
  // 10 puzzles of 3 pieces take 30 grants in whatever order they fill.
  engine::Random seeded(1234);
  engine::Random::ScopedShared guard(seeded);
  RuleRandom shared;
  PuzzlePieceRules rules(shared);
  Collection puzzles = Unfinished(10);
  int grants = 0;
  while (std::optional<PuzzleArchive> granted = rules.GrantPiece(puzzles)) {
    // Bounds the loop, which would otherwise run on if grants never ended.
    ASSERT_LE(++grants, 30);
    Store(puzzles, std::move(*granted));
    EXPECT_EQ(Found(puzzles), grants) << "one piece a grant";
  }
  EXPECT_EQ(grants, 30);
  EXPECT_EQ(PuzzlePieceRules::CountFullCollect(puzzles), 10);
}

// A puzzle counts when it is complete and not yet claimed. A and C give 2, claiming A leaves 1,
// and claiming the unfinished B changes nothing.
TEST(PuzzlePieceRulesTest, CompletePuzzlesCountUntilClaimed) {
  Collection puzzles;
  puzzles["A"] = Puzzle("A", {true, true});
  puzzles["B"] = Puzzle("B", {true, false});
  puzzles["C"] = Puzzle("C", {true});
  EXPECT_EQ(PuzzlePieceRules::CountFullCollect(puzzles), 2);
  puzzles["A"].claimed = true;
  EXPECT_EQ(PuzzlePieceRules::CountFullCollect(puzzles), 1);
  puzzles["B"].claimed = true;  // claimed while unfinished: still not complete
  EXPECT_EQ(PuzzlePieceRules::CountFullCollect(puzzles), 1);
}

}  // namespace
