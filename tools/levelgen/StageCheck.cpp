/*
 * Proves a stage playable by solving it and then replaying the solution twice in step, on the
 * board simulator and on the solver's model. Run first checks where the pieces lie, then solves
 * with and without memory, then compares board and model after each move while collecting the
 * cells that were crossed. The hole and pickup rules come last because they need the finished
 * replay. The first failure ends the check.
 */
#include "tools/levelgen/StageCheck.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "gameplay/solver/MapResolver.h"
#include "gameplay/solver/SolverModel.h"

namespace levelgen {

namespace {

using OstrevStudio::Models::Map;
using OstrevStudio::Scripts::BoardSimulator;
using OstrevStudio::Scripts::MapResolver;
using Cell = StageCheck::Cell;

std::string At(Cell c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

using OstrevStudio::Scripts::SolverModel;

std::vector<Cell> CellsOf(const auto& pieces) { return SolverModel::CellsOf(pieces); }

bool Inside(const Map& m, Cell c) { return c.x >= 0 && c.y >= 0 && c.x < m.width && c.y < m.height; }

}  // namespace

int32_t StageCheck::Distance(Cell a, Cell b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

StageCheck::Result StageCheck::Run(const Map& stage, bool playedOnly) {
  Result result;
  // Returns a copy of the result as it stands, so a failed check still carries the solution and
  // the cells gathered up to that point.
  auto fail = [&](std::string why) {
    result.ok = false;
    result.fault = std::move(why);
    return result;
  };

  // Every piece on the board, each on a cell of its own.
  std::vector<std::pair<Cell, std::string>> all;
  all.push_back({{stage.player.x, stage.player.y}, "player"});
  for (const auto& b : stage.ballsTarget) all.push_back({{b.x, b.y}, "ball"});
  for (Cell c : CellsOf(stage.holes)) all.push_back({c, "hole"});
  for (Cell c : CellsOf(stage.obstacles)) all.push_back({c, "obstacle"});
  for (Cell c : CellsOf(stage.coins)) all.push_back({c, "coin"});
  for (Cell c : CellsOf(stage.puzzles)) all.push_back({c, "puzzle piece"});
  // Insertion fails when the cell is already there, which finds two pieces on one cell whatever
  // their kinds.
  std::set<std::pair<int32_t, int32_t>> taken;
  for (const auto& [cell, what] : all) {
    if (!Inside(stage, cell)) return fail(what + " off the board at " + At(cell));
    if (!taken.insert({cell.x, cell.y}).second) return fail(what + " on a taken cell " + At(cell));
  }
  if (stage.ballsTarget.empty()) return fail("no target balls");

  MapResolver solver;
  result.solution = solver.StartResolve(stage, nullptr);
  result.nodes = solver.lastNodeCount();
  if (result.solution.empty()) return fail("the solver finds no sequence");
  // Remembering failed states should only save work, never change the answer. A second search
  // without that memory has to return the very same moves.
  MapResolver plain;
  plain.SetRememberFailedStates(false);
  if (plain.StartResolve(stage, nullptr) != result.solution) return fail("plain and remembering solvers differ");
  result.plainNodes = plain.lastNodeCount();

  // Play the sequence on the board and in the model side by side.
  BoardSimulator board(stage);
  // A copy, because Move changes the model while the stage keeps the starting positions for the
  // comparisons below.
  Map model = stage;
  std::set<std::pair<int32_t, int32_t>> ballCells;
  std::set<std::pair<int32_t, int32_t>> targetCells;
  // The sets keep out duplicates while the vectors keep the order in which cells were first
  // touched. The player's cells go into ballCells but not targetCells.
  auto addBallCell = [&](Cell c, bool target) {
    if (ballCells.insert({c.x, c.y}).second) result.ballCells.push_back(c);
    if (target && targetCells.insert({c.x, c.y}).second) result.targetCells.push_back(c);
  };
  // Starting cells count even for a ball that never moves, so a ball resting beside a hole is
  // caught too.
  addBallCell({stage.player.x, stage.player.y}, false);
  for (const auto& b : stage.ballsTarget) addBallCell({b.x, b.y}, true);
  const std::vector<Cell> holes = CellsOf(stage.holes);
  const std::vector<Cell> obstacles = CellsOf(stage.obstacles);

  for (size_t k = 0; k < result.solution.size(); ++k) {
    const int code = result.solution[k];
    const std::string move = "move " + std::to_string(k + 1) + " (" + MapResolver::GetNameMove(code) + ")";
    // Stops a sequence with moves left after the game is decided. Together with the Won test after
    // the loop, the winning move must be the last one.
    if (board.outcome() != BoardSimulator::Outcome::Playing) return fail("the board is over before " + move);
    if (!SolverModel::Move(model, code)) return fail("the model cannot make " + move);
    const Cell d = SolverModel::Step(code);
    const auto& rolls = board.Swipe(code);
    for (const auto& roll : rolls) {
      if (roll.ball == BoardSimulator::kPlayer) result.playerPath.push_back(roll.from);
      // Steps from the start cell to the stop cell, both included: a roll from (0, 2) to (3, 2)
      // with step (1, 0) visits four cells. It ends only on reaching roll.to, which therefore must
      // lie on that line.
      for (Cell c = roll.from;; c = {c.x + d.x, c.y + d.y}) {
        addBallCell(c, roll.ball != BoardSimulator::kPlayer);
        // The start cell was added above, so it is skipped here. A cell where one roll ends and
        // the next begins appears twice in the path.
        if (roll.ball == BoardSimulator::kPlayer && !(c == roll.from)) result.playerPath.push_back(c);
        if (c == roll.to) break;
      }
      // The line runs on past the stopping cell to the edge: on a board 5 wide, the roll above
      // adds (0, 2) to (4, 2).
      for (Cell c = roll.from; Inside(stage, c); c = {c.x + d.x, c.y + d.y}) result.rays.push_back(c);
    }
    // The board and the model agree on the player and the balls.
    if (!board.playerOnBoard()) return fail("the player leaves the board on " + move);
    if (board.player().x != model.player.x || board.player().y != model.player.y) {
      return fail("player at " + At(board.player()) + " on the board but " +
                  At({model.player.x, model.player.y}) + " in the model after " + move);
    }
    for (size_t i = 0; i < stage.ballsTarget.size(); ++i) {
      const auto& m = model.ballsTarget[i];
      // The model marks a ball that is gone with negative coordinates; they are no real cell, so
      // positions are compared only for balls still in play.
      const bool modelGone = m.x < 0 && m.y < 0;
      if (modelGone != !board.targetOnBoard(i)) return fail("ball " + std::to_string(i) + " differs after " + move);
      if (!modelGone && !(board.target(i) == Cell{m.x, m.y})) {
        return fail("ball " + std::to_string(i) + " at " + At(board.target(i)) + " on the board but " +
                    At({m.x, m.y}) + " in the model after " + move);
      }
    }
    // Holes and obstacles are compared index by index, which relies on the model keeping them in
    // the stage's order.
    for (size_t i = 0; i < holes.size(); ++i) {
      if (!((*model.holes)[i].x == holes[i].x && (*model.holes)[i].y == holes[i].y)) {
        return fail("the model moves the hole at " + At(holes[i]) + " on " + move);
      }
    }
    for (size_t i = 0; i < obstacles.size(); ++i) {
      const auto& o = (*model.obstacles)[i];
      // An obstacle may either stay where it was or be dropped, marked by exactly (-1, -1); any
      // other change is a fault.
      const bool dropped = o.x == -1 && o.y == -1;
      if (!dropped && !(Cell{o.x, o.y} == obstacles[i])) {
        return fail("the model moves the obstacle at " + At(obstacles[i]) + " on " + move);
      }
    }
  }
  if (board.outcome() != BoardSimulator::Outcome::Won) return fail("the sequence does not clear the board");
  // Leaves before the hole and pickup rules, with the solution and the crossed cells filled in for
  // placing those pieces.
  if (playedOnly) {
    result.ok = true;
    return result;
  }

  for (Cell hole : holes) {
    for (Cell c : result.ballCells) {
      // Diagonal neighbours count: a hole at (3, 3) and a ball cell at (4, 4) are at distance 1
      // and fail, while (5, 3) is at distance 2 and passes.
      if (Distance(hole, c) <= 1) return fail("a ball passes next to the hole at " + At(hole));
    }
  }
  // Adds up the coins' values, not their number, to match what the board reports: two coins worth
  // 5 each need 10 picked.
  int32_t coinWorth = 0;
  if (stage.coins) {
    for (const auto& c : *stage.coins) coinWorth += c.coin;
  }
  const size_t puzzles = stage.puzzles ? stage.puzzles->size() : 0;
  if (board.coinsPicked() != coinWorth || static_cast<size_t>(board.puzzlesPicked()) != puzzles) {
    return fail("following the sequence misses a coin or a puzzle piece");
  }
  result.ok = true;
  return result;
}

}  // namespace levelgen
