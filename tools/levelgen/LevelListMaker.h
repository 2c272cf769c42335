#pragma once
#include <cstdint>
#include <vector>

#include "gameplay/models/Level.h"
#include "tools/levelgen/StageMaker.h"

namespace levelgen {

// The built-in level list: three tutorial levels whose stages open with the tutorial's two arrows, then
// levels that grow from one small stage of a ball or two to four stages of up to eight balls on a
// 9 x 12 board, bringing in coins, obstacles, holes and puzzle pieces along the way. One seed gives one
// list.
class LevelListMaker {
 public:
  // The move codes each tutorial level's stages open with (up then left, down then right, up then right).
  static const std::vector<std::vector<int>>& TutorialOpenings();

  LevelListMaker(uint64_t seed, int levelCount) : maker_(seed), rng_(seed ^ 0x5eedull), levelCount_(levelCount) {}

  // Builds every level; false when some stage could not be built (reported on standard error).
  bool Make(std::vector<OstrevStudio::Models::Level>* levels);

 private:
  std::vector<StagePlan> Plan(int level);
  bool MakeStage(StagePlan plan, double difficulty, OstrevStudio::Models::Map* stage);

  StageMaker maker_;
  engine::Random rng_;
  int levelCount_;
};

}  // namespace levelgen
