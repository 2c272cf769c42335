// The solver's hint, replayed. The bytes lay out a small stage (board size, player, then target balls,
// holes and obstacles on free cells). When the solver finds a hint, its own plain model must play every
// move and end won, in the very state the fast search ended in; and the board's rules, played move by
// move, must agree with that model for as long as every moving line holds only target balls (a line
// with a hole or an obstacle is where the two models part by design, so the comparison ends there).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "gameplay/models/Map.h"
#include "gameplay/solver/BoardSimulator.h"
#include "gameplay/solver/MapResolver.h"
#include "gameplay/solver/SolverModel.h"

using OstrevStudio::Models::Map;
using OstrevStudio::Scripts::BoardSimulator;
using OstrevStudio::Scripts::MapResolver;
using OstrevStudio::Scripts::SolverModel;

namespace {

constexpr size_t kMaxPieces = 12;

Map StageFrom(const uint8_t* data, size_t size) {
  Map map;
  map.width = 2 + data[0] % 7;
  map.height = 2 + data[1] % 7;
  const int cells = map.width * map.height;
  std::vector<bool> taken(static_cast<size_t>(cells), false);
  auto place = [&](uint8_t byte, auto& piece) {
    const int cell = byte % cells;
    if (taken[static_cast<size_t>(cell)]) return false;
    taken[static_cast<size_t>(cell)] = true;
    piece.x = cell % map.width;
    piece.y = cell / map.width;
    return true;
  };
  place(data[2], map.player);
  map.holes.emplace();
  map.obstacles.emplace();
  for (size_t i = 3; i + 1 < size && map.ballsTarget.size() + map.holes->size() + map.obstacles->size() < kMaxPieces;
       i += 2) {
    const int kind = data[i] >> 6;
    if (kind <= 1) {
      OstrevStudio::Models::Ball ball;
      if (place(data[i + 1], ball)) map.ballsTarget.push_back(ball);
    } else if (kind == 2) {
      OstrevStudio::Models::Hole hole;
      if (place(data[i + 1], hole)) map.holes->push_back(hole);
    } else {
      OstrevStudio::Models::Obstacle obstacle;
      if (place(data[i + 1], obstacle)) map.obstacles->push_back(obstacle);
    }
  }
  return map;
}

// Whether the model's line of this move holds anything but target balls.
bool LineHoldsMoreThanBalls(const Map& model, int code) {
  const SolverModel::Cell d = SolverModel::Step(code);
  const auto& p = model.player;
  auto ahead = [&](const auto& piece) {
    const bool sameLine = d.x != 0 ? piece.y == p.y : piece.x == p.x;
    const int64_t along = d.x != 0 ? int64_t{d.x} * (piece.x - p.x) : int64_t{d.y} * (piece.y - p.y);
    return sameLine && along > 0;
  };
  for (const auto& hole : *model.holes)
    if (ahead(hole)) return true;
  for (const auto& obstacle : *model.obstacles)
    if (ahead(obstacle)) return true;
  return false;
}

bool Agree(const BoardSimulator& board, const Map& model) {
  if (!(board.player() == BoardSimulator::Cell{model.player.x, model.player.y})) return false;
  for (size_t i = 0; i < model.ballsTarget.size(); ++i) {
    const auto& ball = model.ballsTarget[i];
    const bool removed = ball.x == -1 && ball.y == -1;
    if (removed == board.targetOnBoard(i)) return false;
    if (!removed && !(board.target(i) == BoardSimulator::Cell{ball.x, ball.y})) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  if (size < 5) return 0;
  const Map stage = StageFrom(data, size);
  if (stage.ballsTarget.empty()) return 0;

  MapResolver solver;
  solver.SetNodeBudget(20000);
  const std::vector<int> hint = solver.StartResolve(stage, {});
  if (hint.empty()) return 0;

  Map model = stage;
  BoardSimulator board(stage);
  bool comparing = true;
  for (int code : hint) {
    FUZZ_CHECK(code >= 0 && code <= 3);
    if (comparing && LineHoldsMoreThanBalls(model, code)) comparing = false;
    FUZZ_CHECK(SolverModel::Move(model, code));
    if (comparing) {
      board.Swipe(code);
      FUZZ_CHECK(Agree(board, model));
    }
  }
  // The model's win: the player on the board, every target ball removed.
  FUZZ_CHECK(model.player.x >= 0 && model.player.y >= 0);
  for (const auto& ball : model.ballsTarget) FUZZ_CHECK(ball.x < 0 && ball.y < 0);
  FUZZ_CHECK(model == solver.map);
  if (comparing) FUZZ_CHECK(board.outcome() == BoardSimulator::Outcome::Won);
  return 0;
}
