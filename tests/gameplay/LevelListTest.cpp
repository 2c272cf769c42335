// The built-in level list (data/Levels/levels.json): its shape, and that every stage's hint clears the
// stage when played by the board's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/models/LevelListJson.h"
#include "gameplay/solver/BoardSimulator.h"
#include "gameplay/solver/MapResolver.h"
#include "gameplay/solver/SolverModel.h"

namespace {

using OstrevStudio::Models::Level;
using OstrevStudio::Models::Map;
using OstrevStudio::Scripts::BoardSimulator;
using OstrevStudio::Scripts::MapResolver;
using OstrevStudio::Scripts::SolverModel;
using Cell = BoardSimulator::Cell;

// The list is read once for the whole suite and shared by the tests as read-only data. Each test
// first asserts that levels_ holds a value, because levels() dereferences it without a check.
class LevelListTest : public ::testing::Test {
 protected:
  // If the file can't be opened, the ASSERT returns from here before levels_ is set, so the
  // optional stays empty.
  static void SetUpTestSuite() {
    std::ifstream in(std::string(KNOCKROLL_DATA_DIR) + "/Levels/levels.json");
    ASSERT_TRUE(in) << "data/Levels/levels.json is missing";
    std::stringstream text;
    text << in.rdbuf();
    levels_ = OstrevStudio::Models::LevelListJson::Read(text.str());
  }
  static void TearDownTestSuite() { levels_.reset(); }

  static const std::vector<Level>& levels() { return *levels_; }

  // Calls check(where, stage) for every stage.
  template <class Check>
  static void ForEachStage(Check check) {
    // Labels count from 1 while the indexes count from 0, so levels()[0].maps[1] is reported as
    // "level 1, stage 2". An ASSERT that fails inside check ends only that call, and the walk goes
    // on with the next stage.
    for (size_t i = 0; i < levels().size(); ++i) {
      for (size_t s = 0; s < levels()[i].maps.size(); ++s) {
        check("level " + std::to_string(i + 1) + ", stage " + std::to_string(s + 1), levels()[i].maps[s]);
      }
    }
  }

  static std::optional<std::vector<Level>> levels_;
};

std::optional<std::vector<Level>> LevelListTest::levels_;

std::vector<Cell> CellsOf(const auto& pieces) { return SolverModel::CellsOf(pieces); }

TEST_F(LevelListTest, ShapeOfTheList) {
  ASSERT_TRUE(levels_.has_value()) << "the level list does not read";
  EXPECT_GE(levels().size(), 120u);
  // Totals over the whole list. A single stage may lack any of these pieces, but each kind has to
  // turn up somewhere.
  size_t holes = 0, obstacles = 0, coins = 0, puzzles = 0;
  bool smallest = false, largest = false;
  for (size_t i = 0; i < levels().size(); ++i) {
    const Level& level = levels()[i];
    EXPECT_GE(level.maps.size(), 1u) << "level " << i + 1;
    EXPECT_LE(level.maps.size(), 4u) << "level " << i + 1;
    EXPECT_GE(level.coin, 5) << "level " << i + 1;
    EXPECT_LE(level.coin, 50) << "level " << i + 1;
    // Equal bonuses in a row pass, so 5, 5, 6 is fine and 5, 6, 5 is not. A list with one bonus
    // throughout would pass here too, which is why the last check of the test wants the final
    // bonus above the first.
    if (i > 0) {
      EXPECT_GE(level.coin, levels()[i - 1].coin) << "level " << i + 1 << ": bonus falls";
    }
    for (const Map& m : level.maps) {
      EXPECT_TRUE(m.width >= 4 && m.width <= 9 && m.height >= 4 && m.height <= 12)
          << "level " << i + 1 << ": " << m.width << " x " << m.height;
      // The range check above only bounds the sizes. These two flags make sure that both extremes
      // are really used by some stage.
      smallest = smallest || (m.width == 4 && m.height == 4);
      largest = largest || (m.width == 9 && m.height == 12);
      // The piece lists are optional, and an absent one counts as zero pieces.
      holes += m.holes ? m.holes->size() : 0;
      obstacles += m.obstacles ? m.obstacles->size() : 0;
      coins += m.coins ? m.coins->size() : 0;
      puzzles += m.puzzles ? m.puzzles->size() : 0;
    }
  }
  EXPECT_TRUE(smallest && largest) << "boards should run from 4 x 4 to 9 x 12";
  EXPECT_GT(holes, 0u);
  EXPECT_GT(obstacles, 0u);
  EXPECT_GT(coins, 0u);
  EXPECT_GT(puzzles, 0u);
  EXPECT_GT(levels().back().coin, levels().front().coin);
}

TEST_F(LevelListTest, LevelsGrowInSizeAndBalls) {
  ASSERT_TRUE(levels_.has_value());
  // Averages over stages, not levels: a level of four stages weighs four times as much as a level
  // of one. The range is half open, and sum is a double, so an int measure such as area still
  // gives a fractional average.
  auto average = [&](size_t from, size_t to, auto measure) {
    double sum = 0;
    int count = 0;
    for (size_t i = from; i < to; ++i) {
      for (const Map& m : levels()[i].maps) {
        sum += measure(m);
        ++count;
      }
    }
    return sum / count;
  };
  // The first 30 levels are compared with the last 30. The subtraction n - 30 is unsigned, so the
  // list needs at least 30 levels; ShapeOfTheList expects 120.
  const size_t n = levels().size();
  auto area = [](const Map& m) { return m.width * m.height; };
  auto balls = [](const Map& m) { return static_cast<double>(m.ballsTarget.size()); };
  EXPECT_LT(average(0, 30, area), average(n - 30, n, area));
  EXPECT_LT(average(0, 30, balls), average(n - 30, n, balls));
  auto stages = [&](size_t from, size_t to) {
    size_t total = 0;
    for (size_t i = from; i < to; ++i) total += levels()[i].maps.size();
    return total;
  };
  EXPECT_LT(stages(0, 30), stages(n - 30, n));
}

TEST_F(LevelListTest, PiecesStandOnTheBoardOneToACell) {
  ASSERT_TRUE(levels_.has_value());
  ForEachStage([](const std::string& where, const Map& m) {
    // The player takes part in the overlap check like any other piece, so nothing may be placed on
    // its starting cell.
    std::vector<Cell> cells = {{m.player.x, m.player.y}};
    for (const auto& b : m.ballsTarget) cells.push_back({b.x, b.y});
    for (auto more : {CellsOf(m.holes), CellsOf(m.obstacles), CellsOf(m.coins), CellsOf(m.puzzles)}) {
      cells.insert(cells.end(), more.begin(), more.end());
    }
    std::set<std::pair<int32_t, int32_t>> seen;
    for (Cell c : cells) {
      EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x < m.width && c.y < m.height) << where;
      // insert reports false in second when the cell is already in the set, which is how a shared
      // cell shows.
      EXPECT_TRUE(seen.insert({c.x, c.y}).second) << where << ": two pieces on one cell";
    }
    // The solver returns an empty hint for a stage without target balls, the same as for one it
    // can't solve, so such a stage could give no usable hint.
    EXPECT_FALSE(m.ballsTarget.empty()) << where;
  });
}

TEST_F(LevelListTest, EveryHintClearsItsStageOnTheBoard) {
  ASSERT_TRUE(levels_.has_value());
  MapResolver solver;  // one solver for all, as the level controller keeps one
  // The reference search, which remembers no failed states. Remembering may only save work, so
  // both solvers must return the same moves in the same order.
  MapResolver plain;
  plain.SetRememberFailedStates(false);
  ForEachStage([&](const std::string& where, const Map& stage) {
    const std::vector<int> hint = solver.StartResolve(stage, nullptr);
    ASSERT_FALSE(hint.empty()) << where << ": no hint";
    // Far from the point where the search would give up.
    EXPECT_LT(solver.lastNodeCount() * 100, MapResolver::kDefaultNodeBudget) << where;
    EXPECT_EQ(plain.StartResolve(stage, nullptr), hint) << where;

    BoardSimulator board(stage);
    // The model is moved along with the board, while stage keeps the starting layout for the
    // comparisons below.
    Map model = stage;
    const std::vector<Cell> holes = CellsOf(stage.holes);
    // Gathers the starting cells of the player and the target balls, then every cell a roll passes
    // over, for the distance check against the holes at the end.
    std::vector<Cell> ballCells = {{stage.player.x, stage.player.y}};
    for (const auto& b : stage.ballsTarget) ballCells.push_back({b.x, b.y});
    for (size_t k = 0; k < hint.size(); ++k) {
      // Checked before every move, so the win can't come early: a hint with moves left over after
      // the stage is cleared fails here.
      ASSERT_EQ(board.outcome(), BoardSimulator::Outcome::Playing) << where << ": over before move " << k + 1;
      const Cell d = SolverModel::Step(hint[k]);
      for (const auto& roll : board.Swipe(hint[k])) {
        // Walks the roll cell by cell with both ends included. From (0, 0) to (3, 0) with a step
        // of (1, 0) it adds four cells; a roll that ends where it began adds one. The loop stops
        // only on roll.to, so that cell has to lie in the direction of the swipe.
        for (Cell c = roll.from;; c = {c.x + d.x, c.y + d.y}) {
          ballCells.push_back(c);
          if (c == roll.to) break;
        }
      }
      SolverModel::Move(model, hint[k]);
      // The hint's model and the board agree after every move: same player cell, same balls left.
      ASSERT_TRUE(board.playerOnBoard()) << where;
      ASSERT_EQ(board.player(), (Cell{model.player.x, model.player.y})) << where << ", move " << k + 1;
      for (size_t i = 0; i < stage.ballsTarget.size(); ++i) {
        const auto& b = model.ballsTarget[i];
        // The model keeps a removed ball in its list at (-1, -1), so index i means the same ball
        // in stage, model and board throughout.
        if (b.x == -1 && b.y == -1) {
          ASSERT_FALSE(board.targetOnBoard(i)) << where << ", move " << k + 1;
        } else {
          ASSERT_TRUE(board.targetOnBoard(i)) << where << ", move " << k + 1;
          ASSERT_EQ(board.target(i), (Cell{b.x, b.y})) << where << ", move " << k + 1;
        }
      }
      // Holes stay out of every line the hint rolls along.
      ASSERT_EQ(CellsOf(model.holes), holes) << where << ", move " << k + 1;
    }
    EXPECT_EQ(board.outcome(), BoardSimulator::Outcome::Won) << where;
    for (Cell hole : holes) {
      for (Cell c : ballCells) {
        // The larger of the two axis distances, so diagonal neighbours count as adjacent. With a
        // hole at (3, 3), a ball cell at (4, 4) gives 1 and fails, while (5, 3) gives 2 and
        // passes.
        EXPECT_GT(std::max(std::abs(hole.x - c.x), std::abs(hole.y - c.y)), 1)
            << where << ": a ball goes next to the hole at " << hole.x << ", " << hole.y;
      }
    }
    // Following the hint picks up every coin and puzzle piece.
    int32_t worth = 0;
    if (stage.coins) {
      // Adds up what the coins are worth, not how many there are. The puzzle check below compares
      // a plain count.
      for (const auto& c : *stage.coins) worth += c.coin;
    }
    EXPECT_EQ(board.coinsPicked(), worth) << where;
    EXPECT_EQ(static_cast<size_t>(board.puzzlesPicked()), stage.puzzles ? stage.puzzles->size() : 0u) << where;
  });
}

TEST_F(LevelListTest, TutorialStagesOpenWithTheTutorialArrows) {
  ASSERT_TRUE(levels_.has_value());
  ASSERT_GE(levels().size(), 3u);
  // Level 1: up then left; level 2: down then right; level 3: up then right.
  const std::vector<std::vector<int>> openings = {{2, 1}, {3, 0}, {2, 0}};
  MapResolver solver;
  for (size_t level = 0; level < 3; ++level) {
    // Every stage of a tutorial level must open with its arrows, not just the first one.
    for (size_t s = 0; s < levels()[level].maps.size(); ++s) {
      const std::vector<int> hint = solver.StartResolve(levels()[level].maps[s], nullptr);
      // Must come before the comparison, which builds a range from the first two moves. Whatever
      // follows those two moves is free.
      ASSERT_GE(hint.size(), 2u) << "level " << level + 1 << ", stage " << s + 1;
      EXPECT_EQ(std::vector<int>(hint.begin(), hint.begin() + 2), openings[level])
          << "level " << level + 1 << ", stage " << s + 1;
    }
  }
}

}  // namespace
