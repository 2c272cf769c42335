/*
 * Replays swipes on whole cells. Swipe turns a code into a unit step, then RollBall asks
 * NearestAhead for the first piece in line and derives where the ball ends and how. The Hit it
 * hands back tells Swipe which target ball rolls next, so a chain runs until something other than
 * a target is met. Targets keep their index for the whole game; removal only clears their alive
 * flag.
 */
#include "gameplay/solver/BoardSimulator.h"

#include <cstdlib>

namespace OstrevStudio::Scripts {

namespace {

BoardSimulator::Cell StepOf(int code) {
  switch (code) {
    case 0: return {1, 0};
    case 1: return {-1, 0};
    case 2: return {0, 1};
    case 3: return {0, -1};
    // A zero step marks an invalid code; Swipe tests for it, since a ball with no step would never
    // leave its cell.
    default: return {0, 0};
  }
}

template <class Piece>
std::vector<BoardSimulator::Cell> CellsOf(const std::optional<std::vector<Piece>>& pieces) {
  std::vector<BoardSimulator::Cell> cells;
  if (pieces) {
    for (const Piece& p : *pieces) cells.push_back({p.x, p.y});
  }
  return cells;
}

}  // namespace

BoardSimulator::BoardSimulator(const Models::Map& stage)
    : width_(stage.width),
      height_(stage.height),
      player_{stage.player.x, stage.player.y},
      obstacles_(CellsOf(stage.obstacles)),
      holes_(CellsOf(stage.holes)),
      coins_(CellsOf(stage.coins)),
      puzzles_(CellsOf(stage.puzzles)) {
  for (const Models::Ball& ball : stage.ballsTarget) targets_.push_back({ball.x, ball.y});
  targetAlive_.assign(targets_.size(), true);
  if (stage.coins) {
    // Kept parallel to coins_: the same index gives a coin's cell and its worth.
    for (const auto& coin : *stage.coins) coinWorth_.push_back(coin.coin);
  }
}

bool BoardSimulator::OnBoard(Cell cell) const {
  return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_;
}

size_t BoardSimulator::targetsLeft() const {
  size_t left = 0;
  for (bool alive : targetAlive_) left += alive ? 1 : 0;
  return left;
}

BoardSimulator::Hit BoardSimulator::NearestAhead(Cell from, Cell step) const {
  Hit best;
  int64_t bestDistance = 0;
  auto consider = [&](Kind kind, int index, Cell cell) {
    // Same line, strictly ahead.
    int64_t distance = 0;
    if (step.x != 0) {
      if (cell.y != from.y) return;
      // Multiplying by the step makes cells ahead positive in either direction: moving left from x
      // 5, a piece at 2 is 3 away and one at 7 is -2. The 64-bit type keeps extreme coordinates
      // from overflowing.
      distance = static_cast<int64_t>(step.x) * (static_cast<int64_t>(cell.x) - from.x);
    } else {
      if (cell.x != from.x) return;
      distance = static_cast<int64_t>(step.y) * (static_cast<int64_t>(cell.y) - from.y);
    }
    if (distance <= 0) return;
    // The strict comparison lets the first piece considered win a tie, so on a shared cell a
    // target comes before a hole and a hole before an obstacle.
    if (best.kind == Kind::None || distance < bestDistance) {
      best = {kind, index, cell};
      bestDistance = distance;
    }
  };
  for (size_t i = 0; i < targets_.size(); ++i) {
    if (targetAlive_[i]) consider(Kind::Target, static_cast<int>(i), targets_[i]);
  }
  for (size_t i = 0; i < holes_.size(); ++i) consider(Kind::Hole, static_cast<int>(i), holes_[i]);
  for (size_t i = 0; i < obstacles_.size(); ++i) consider(Kind::Obstacle, static_cast<int>(i), obstacles_[i]);
  return best;
}

BoardSimulator::Roll BoardSimulator::RollBall(int ball, Cell from, Cell step, Hit* hit) const {
  Roll roll;
  roll.ball = ball;
  roll.from = from;
  *hit = NearestAhead(from, step);
  if (hit->kind == Kind::None) {
    Cell last = from;
    while (OnBoard({last.x + step.x, last.y + step.y})) last = {last.x + step.x, last.y + step.y};
    roll.to = last;
    roll.end = End::OffBoard;
    return roll;
  }
  // One step short of the piece met, so a ball already next to it stays where it is.
  roll.to = {hit->cell.x - step.x, hit->cell.y - step.y};
  roll.end = hit->kind == Kind::Hole ? End::InHole : End::Stopped;
  return roll;
}

void BoardSimulator::PickUp(Cell from, Cell to, Cell step) {
  if (from == to) return;
  // Steps before checking, so the starting cell is not collected from but the final one is.
  for (Cell cell = from; !(cell == to);) {
    cell = {cell.x + step.x, cell.y + step.y};
    for (size_t i = 0; i < coins_.size(); ++i) {
      if (coins_[i] == cell && coinWorth_[i] != INT32_MIN) {
        coinsPicked_ += coinWorth_[i];
        coinWorth_[i] = INT32_MIN;  // picked
      }
    }
    for (size_t i = 0; i < puzzles_.size(); ++i) {
      if (puzzles_[i] == cell) {
        ++puzzlesPicked_;
        puzzles_[i] = {INT32_MIN, INT32_MIN};
      }
    }
  }
}

const std::vector<BoardSimulator::Roll>& BoardSimulator::Swipe(int code) {
  rolls_.clear();
  const Cell step = StepOf(code);
  if (outcome_ != Outcome::Playing || (step.x == 0 && step.y == 0)) return rolls_;

  Hit hit;
  Roll roll = RollBall(kPlayer, player_, step, &hit);
  rolls_.push_back(roll);
  // Runs before the loss check, so pickups on a losing roll still count.
  PickUp(roll.from, roll.to, step);
  player_ = roll.to;
  if (roll.end != End::Stopped) {
    playerOnBoard_ = false;
    outcome_ = Outcome::Lost;
    return rolls_;
  }
  // Down the line: each ball met rolls on from its own cell; an obstacle stops the chain.
  while (hit.kind == Kind::Target) {
    const int ball = hit.index;
    // The ball rolls while those further on still stand at their old cells. With the player at x
    // 0, balls at 3 and 5 and an obstacle at 8, a right swipe takes the player to 2, the first
    // ball to 4 and the second to 7.
    roll = RollBall(ball, targets_[ball], step, &hit);
    rolls_.push_back(roll);
    targets_[ball] = roll.to;
    if (roll.end != End::Stopped) {
      targetAlive_[ball] = false;
      break;
    }
  }
  // A stage that started without target balls is not won by this test and stays in play.
  if (targetsLeft() == 0 && !targets_.empty()) outcome_ = Outcome::Won;
  return rolls_;
}

BoardSimulator::Outcome BoardSimulator::Play(const std::vector<int>& codes) {
  for (int code : codes) {
    if (outcome_ != Outcome::Playing) break;
    Swipe(code);
  }
  return outcome_;
}

}  // namespace OstrevStudio::Scripts
