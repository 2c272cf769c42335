#include "tools/levelgen/StageCheck.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "gameplay/solver/MapResolver.h"

namespace levelgen {

namespace {

using OstrevStudio::Models::BaseModel;
using OstrevStudio::Models::Map;
using OstrevStudio::Scripts::BoardSimulator;
using OstrevStudio::Scripts::MapResolver;
using Cell = StageCheck::Cell;

constexpr Cell kSteps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

std::string At(Cell c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// The solver's model of one move, kept apart from the solver so that the two can be compared: every
// piece ahead of the player in its line, nearest first (ball, hole, obstacle on a shared cell), is set
// before the next, the player before the nearest, and the farthest removed. False when nothing is ahead.
bool ModelMove(Map& map, int code) {
  const Cell d = kSteps[code];
  std::vector<BaseModel*> pieces;
  for (auto& b : map.ballsTarget) pieces.push_back(&b);
  if (map.holes) {
    for (auto& h : *map.holes) pieces.push_back(&h);
  }
  if (map.obstacles) {
    for (auto& o : *map.obstacles) pieces.push_back(&o);
  }
  const BaseModel& p = map.player;
  std::vector<BaseModel*> ahead;
  for (BaseModel* piece : pieces) {
    const bool sameLine = d.x != 0 ? piece->y == p.y : piece->x == p.x;
    const int64_t along = d.x != 0 ? static_cast<int64_t>(d.x) * (piece->x - p.x)
                                   : static_cast<int64_t>(d.y) * (piece->y - p.y);
    if (sameLine && along > 0) ahead.push_back(piece);
  }
  if (ahead.empty()) return false;
  std::stable_sort(ahead.begin(), ahead.end(), [&](const BaseModel* a, const BaseModel* b) {
    return d.x != 0 ? d.x * a->x < d.x * b->x : d.y * a->y < d.y * b->y;
  });
  std::vector<Cell> before;
  for (BaseModel* piece : ahead) before.push_back({piece->x, piece->y});
  map.player.x = before[0].x - d.x;
  map.player.y = before[0].y - d.y;
  for (size_t i = 0; i + 1 < ahead.size(); ++i) {
    ahead[i]->x = before[i + 1].x - d.x;
    ahead[i]->y = before[i + 1].y - d.y;
  }
  ahead.back()->x = -1;
  ahead.back()->y = -1;
  return true;
}

template <class Piece>
std::vector<Cell> CellsOf(const std::optional<std::vector<Piece>>& pieces) {
  std::vector<Cell> cells;
  if (pieces) {
    for (const Piece& p : *pieces) cells.push_back({p.x, p.y});
  }
  return cells;
}

bool Inside(const Map& m, Cell c) { return c.x >= 0 && c.y >= 0 && c.x < m.width && c.y < m.height; }

}  // namespace

int32_t StageCheck::Distance(Cell a, Cell b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

StageCheck::Result StageCheck::Run(const Map& stage, bool playedOnly) {
  Result result;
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
  MapResolver plain;
  plain.SetRememberFailedStates(false);
  if (plain.StartResolve(stage, nullptr) != result.solution) return fail("plain and remembering solvers differ");
  result.plainNodes = plain.lastNodeCount();

  // Play the sequence on the board and in the model side by side.
  BoardSimulator board(stage);
  Map model = stage;
  std::set<std::pair<int32_t, int32_t>> ballCells;
  std::set<std::pair<int32_t, int32_t>> targetCells;
  auto addBallCell = [&](Cell c, bool target) {
    if (ballCells.insert({c.x, c.y}).second) result.ballCells.push_back(c);
    if (target && targetCells.insert({c.x, c.y}).second) result.targetCells.push_back(c);
  };
  addBallCell({stage.player.x, stage.player.y}, false);
  for (const auto& b : stage.ballsTarget) addBallCell({b.x, b.y}, true);
  const std::vector<Cell> holes = CellsOf(stage.holes);
  const std::vector<Cell> obstacles = CellsOf(stage.obstacles);

  for (size_t k = 0; k < result.solution.size(); ++k) {
    const int code = result.solution[k];
    const std::string move = "move " + std::to_string(k + 1) + " (" + MapResolver::GetNameMove(code) + ")";
    if (board.outcome() != BoardSimulator::Outcome::Playing) return fail("the board is over before " + move);
    if (!ModelMove(model, code)) return fail("the model cannot make " + move);
    const Cell d = kSteps[code];
    const auto& rolls = board.Swipe(code);
    for (const auto& roll : rolls) {
      if (roll.ball == BoardSimulator::kPlayer) result.playerPath.push_back(roll.from);
      for (Cell c = roll.from;; c = {c.x + d.x, c.y + d.y}) {
        addBallCell(c, roll.ball != BoardSimulator::kPlayer);
        if (roll.ball == BoardSimulator::kPlayer && !(c == roll.from)) result.playerPath.push_back(c);
        if (c == roll.to) break;
      }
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
      const bool modelGone = m.x < 0 && m.y < 0;
      if (modelGone != !board.targetOnBoard(i)) return fail("ball " + std::to_string(i) + " differs after " + move);
      if (!modelGone && !(board.target(i) == Cell{m.x, m.y})) {
        return fail("ball " + std::to_string(i) + " at " + At(board.target(i)) + " on the board but " +
                    At({m.x, m.y}) + " in the model after " + move);
      }
    }
    for (size_t i = 0; i < holes.size(); ++i) {
      if (!((*model.holes)[i].x == holes[i].x && (*model.holes)[i].y == holes[i].y)) {
        return fail("the model moves the hole at " + At(holes[i]) + " on " + move);
      }
    }
    for (size_t i = 0; i < obstacles.size(); ++i) {
      const auto& o = (*model.obstacles)[i];
      const bool dropped = o.x == -1 && o.y == -1;
      if (!dropped && !(Cell{o.x, o.y} == obstacles[i])) {
        return fail("the model moves the obstacle at " + At(obstacles[i]) + " on " + move);
      }
    }
  }
  if (board.outcome() != BoardSimulator::Outcome::Won) return fail("the sequence does not clear the board");
  if (playedOnly) {
    result.ok = true;
    return result;
  }

  for (Cell hole : holes) {
    for (Cell c : result.ballCells) {
      if (Distance(hole, c) <= 1) return fail("a ball passes next to the hole at " + At(hole));
    }
  }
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
