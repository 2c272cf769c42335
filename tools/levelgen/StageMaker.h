#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/random/Random.h"
#include "gameplay/models/Map.h"
#include "tools/levelgen/StageCheck.h"

namespace levelgen {

// What one stage should hold.
struct StagePlan {
  int32_t width = 4;
  int32_t height = 4;
  int targets = 1;
  int stopObstacles = 0;   // obstacles the solution rolls a ball against
  int decoyObstacles = 0;  // obstacles off every line of the solution
  int holes = 0;           // off every line of the solution, two cells or more from any ball's way
  int coins = 0;           // on the player's way
  int32_t coinWorth = 5;
  int puzzles = 0;         // on the player's way
  std::vector<int> opening;  // the solution must start with these move codes (the tutorial's arrows)
};

// Builds stages backwards from the cleared board: each step undoes one move of the solution, putting
// back the piece that move removed and the player where it came from, so the stage has a solution by
// the board's rules that the solver's model shares. The solver's own sequence is then what must pass
// StageCheck; holes, decoy obstacles and pickups are placed around it.
class StageMaker {
 public:
  explicit StageMaker(uint64_t seed) : rng_(seed) {}

  struct Made {
    OstrevStudio::Models::Map stage;
    StageCheck::Result check;
    // Moves off the solution's path that strand the player: at each step of the solution, every other
    // swipe that loses at once or leaves a board with no solution. More traps, harder stage.
    int traps = 0;
  };

  // A stage meeting the plan and passing StageCheck; none when `attempts` tries all failed.
  std::optional<Made> Make(const StagePlan& plan, int attempts = 400);

  static int Traps(const OstrevStudio::Models::Map& stage, const std::vector<int>& solution);

 private:
  using Cell = StageCheck::Cell;
  struct Piece {
    bool obstacle = false;
    Cell cell;
  };

  // The pieces and player of a stage whose solution removes `removals` pieces in order of play
  // reversed (true for an obstacle); none when the board leaves no room.
  bool Unwind(const StagePlan& plan, const std::vector<bool>& removals, Cell* player, std::vector<Piece>* pieces);
  std::vector<Cell> FreeCells(const OstrevStudio::Models::Map& map) const;
  Cell Pick(std::vector<Cell>& cells);

  engine::Random rng_;
};

}  // namespace levelgen
