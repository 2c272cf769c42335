#pragma once
#include <cstdint>
#include <vector>

#include "gameplay/models/Map.h"

namespace OstrevStudio::Scripts {

// Plays a stage by the board's own rules on whole cells, without animation, so that tools and tests can
// check that a move sequence really clears a stage. A swipe rolls the player until the cell before the
// first ball, obstacle or hole in its line, or off the board when there is none; the ball it meets rolls
// on the same way, and so on down the line. A ball that meets a hole falls in; a ball that meets nothing
// rolls off the board; both are removed, and an obstacle stops a ball and never moves. Only the player
// picks up coins and puzzle pieces, on the cells it rolls over or stops on. The stage is won when the
// last target ball is removed with the player on the board, lost when the player is removed first.
class BoardSimulator {
 public:
  enum class Outcome { Playing, Won, Lost };
  enum class End { Stopped, OffBoard, InHole };

  struct Cell {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Cell&) const = default;
  };

  // One ball's roll within a swipe. `to` is where it stopped, the cell before the hole it fell into, or
  // the last cell of its line on the board when it rolled off (its start when it was already there).
  struct Roll {
    int ball = kPlayer;  // kPlayer, or the index of a target ball in the stage's list
    Cell from;
    Cell to;
    End end = End::Stopped;
  };

  static constexpr int kPlayer = -1;

  // Copies the stage; the record itself is not kept.
  explicit BoardSimulator(const Models::Map& stage);

  // One swipe with a move code (right 0, left 1, up 2, down 3). Returns the chain of rolls, player
  // first, valid until the next swipe; empty when the stage is over or the code is no direction.
  const std::vector<Roll>& Swipe(int code);
  // Plays codes in order until the stage is over; returns the outcome.
  Outcome Play(const std::vector<int>& codes);

  Outcome outcome() const { return outcome_; }
  Cell player() const { return player_; }
  bool playerOnBoard() const { return playerOnBoard_; }
  // Whether target ball i (stage list order) is still on the board, and its cell (its last one once
  // removed).
  bool targetOnBoard(size_t i) const { return targetAlive_[i]; }
  Cell target(size_t i) const { return targets_[i]; }
  size_t targetCount() const { return targets_.size(); }
  size_t targetsLeft() const;
  // Coins (their worth) and puzzle pieces the player has picked up.
  int32_t coinsPicked() const { return coinsPicked_; }
  int puzzlesPicked() const { return puzzlesPicked_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  bool OnBoard(Cell cell) const;

 private:
  enum class Kind { None, Target, Obstacle, Hole };
  struct Hit {
    Kind kind = Kind::None;
    int index = -1;
    Cell cell;
  };

  Hit NearestAhead(Cell from, Cell step) const;
  Roll RollBall(int ball, Cell from, Cell step, Hit* hit) const;
  void PickUp(Cell from, Cell to, Cell step);

  int32_t width_ = 0;
  int32_t height_ = 0;
  Cell player_;
  bool playerOnBoard_ = true;
  std::vector<Cell> targets_;
  std::vector<bool> targetAlive_;
  std::vector<Cell> obstacles_;
  std::vector<Cell> holes_;
  std::vector<Cell> coins_;
  std::vector<int32_t> coinWorth_;
  std::vector<Cell> puzzles_;
  int32_t coinsPicked_ = 0;
  int puzzlesPicked_ = 0;
  Outcome outcome_ = Outcome::Playing;
  std::vector<Roll> rolls_;
};

}  // namespace OstrevStudio::Scripts
