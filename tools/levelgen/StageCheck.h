#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/models/Map.h"
#include "gameplay/solver/BoardSimulator.h"

namespace levelgen {

// Decides whether a stage may ship: the hint solver finds a sequence, and that sequence, played by the
// board's rules, clears the stage with the board agreeing with the solver's model after every move
// (same player cell, same balls left on the same cells; holes never in a moving line; an obstacle only
// ever the farthest piece of a line, where the board stops a ball before it and the model drops it).
// No ball ever rests or rolls within one cell of a hole (so a hole can touch nothing on the way), and
// following the sequence picks up every coin and puzzle piece.
class StageCheck {
 public:
  using Cell = OstrevStudio::Scripts::BoardSimulator::Cell;

  struct Result {
    bool ok = false;
    std::string fault;             // why not, when not ok
    std::vector<int> solution;     // the solver's sequence
    int64_t nodes = 0;             // search states the solver visited (with its memory)
    int64_t plainNodes = 0;        // the same search without memory, up to the winning state
    std::vector<Cell> playerPath;  // cells the player rolls over or stops on, in order
    std::vector<Cell> ballCells;   // every cell a ball rests on or rolls over
    std::vector<Cell> targetCells; // the same for the target balls alone
    std::vector<Cell> rays;        // every cell of every moving line, from its mover to the edge
  };

  // Checks one stage. With playedOnly, the pickups and holes are not looked at (used while a stage is
  // still being built, before they are placed).
  static Result Run(const OstrevStudio::Models::Map& stage, bool playedOnly = false);

  // Chebyshev distance of two cells.
  static int32_t Distance(Cell a, Cell b);
};

}  // namespace levelgen
