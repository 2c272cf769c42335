#pragma once
#include <optional>
#include <vector>

#include "gameplay/models/Map.h"
#include "gameplay/solver/BoardSimulator.h"

namespace OstrevStudio::Scripts {

// The solver's model of one move, written out plainly and kept apart from MapResolver's fast search so
// that the level tool and the tests can check the solver and the board against it: every piece ahead of
// the player in its line, nearest first (ball, hole, obstacle on a shared cell in that order), takes the
// cell before the next one, the player the cell before the nearest, and the farthest is removed (-1, -1).
class SolverModel {
 public:
  using Cell = BoardSimulator::Cell;

  // The unit step of a move code (right, left, up, down).
  static Cell Step(int code);
  // Plays move code on map; false (and map unchanged) when nothing is ahead of the player.
  static bool Move(OstrevStudio::Models::Map& map, int code);

  // The cells of an optional piece list, in list order.
  template <class Piece>
  static std::vector<Cell> CellsOf(const std::optional<std::vector<Piece>>& pieces) {
    std::vector<Cell> cells;
    if (pieces) {
      for (const Piece& p : *pieces) cells.push_back({p.x, p.y});
    }
    return cells;
  }
};

}  // namespace OstrevStudio::Scripts
