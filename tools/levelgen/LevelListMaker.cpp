/*
 * Builds a graded list of levels, from fixed tutorial plans to random plans whose ranges widen
 * with the level number. For each level Make asks Plan for the stage plans, and MakeStage turns
 * each plan into a stage, trimming the plan when nothing fits. Plan draws from rng_, which keeps
 * its state from level to level, so adding or reordering a draw changes the plans that follow.
 */
#include "tools/levelgen/LevelListMaker.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

namespace levelgen {

namespace {

// Candidates built per stage; the one kept is chosen by its traps, more of them in later levels.
constexpr int kCandidates = 10;
// Stages whose search visits more states than this are not kept, so that every hint is instant.
constexpr int64_t kMostNodes = 20000;

}  // namespace

const std::vector<std::vector<int>>& LevelListMaker::TutorialOpenings() {
  static const std::vector<std::vector<int>> openings = {{2, 1}, {3, 0}, {2, 0}};
  return openings;
}

std::vector<StagePlan> LevelListMaker::Plan(int level) {
  std::vector<StagePlan> stages;
  if (level < 3) {
    // Tutorial: two balls, the opening is the whole solution; then a third ball on level 3.
    const int count = level == 2 ? 2 : 1;
    for (int s = 0; s < count; ++s) {
      StagePlan plan;
      plan.width = level == 2 ? 5 : 4;
      // Gives boards of 4 x 4, 4 x 5 and 5 x 6; the first supplies the 4 x 4 board ListCheck asks
      // for.
      plan.height = 4 + level;
      plan.targets = 2 + s;
      plan.coins = level == 0 ? 0 : 1;
      plan.opening = TutorialOpenings()[level];
      stages.push_back(plan);
    }
    return stages;
  }
  // Progress from 0 at level 3 to 1 at the last level: with 120 levels, level 119 gives 116 / 116.
  // The max keeps a short list from dividing by zero.
  const double t = static_cast<double>(level - 3) / std::max(1, levelCount_ - 4);
  // The factors stop just short of a whole number so that truncation reaches the top value only at
  // the end: t = 1 gives 4 + 5 = 9 wide, and the height below is then capped at 12.
  const int width = 4 + static_cast<int>(t * 5.999);
  const int height = std::min(12, width + static_cast<int>(t * 3.999) + rng_.Range(0, 2));
  const int count = std::clamp(1 + static_cast<int>(t * 3.2 + rng_.Value() * 0.8), 1, 4);
  for (int s = 0; s < count; ++s) {
    StagePlan plan;
    plan.width = width;
    plan.height = height;
    plan.targets = std::clamp(1 + static_cast<int>(t * 6.0 + s * 0.5 + rng_.Value()), 1, 8);
    // Holds the early levels back whatever was drawn: at most 2 balls on levels 3 and 4, 3 on
    // levels 5 and 6, and 4 on level 7.
    if (level < 8) plan.targets = std::min(plan.targets, 2 + (level - 3) / 2);
    if (level >= 6) {
      plan.stopObstacles = (rng_.Value() < 0.35 + 0.3 * t ? 1 : 0) + (t > 0.5 && rng_.Value() < 0.3 ? 1 : 0);
    }
    if (level >= 9) plan.decoyObstacles = rng_.Range(0, 2 + static_cast<int>(3 * t));
    if (level >= 12) {
      plan.holes = rng_.Range(0, 2 + static_cast<int>(2.5 * t));
    } else if (level >= 10) {
      plan.holes = 1;
    }
    plan.coins = rng_.Range(1, 3 + static_cast<int>(2 * t));
    plan.coinWorth = t < 0.5 ? 5 : 10;
    // One puzzle piece every fifth level (indices 4, 9, 14 and so on), on its last stage only.
    plan.puzzles = (level % 5 == 4 && s == count - 1) ? 1 : 0;
    stages.push_back(plan);
  }
  return stages;
}

// The plan is taken by value, so what is trimmed here stays trimmed for the next round but never
// reaches the caller. *stage is written only on success.
bool LevelListMaker::MakeStage(StagePlan plan, double difficulty, OstrevStudio::Models::Map* stage) {
  // Ask for less, one thing at a time, when a board cannot hold everything.
  for (int relax = 0; relax < 12; ++relax) {
    std::vector<StageMaker::Made> candidates;
    for (int c = 0; c < kCandidates; ++c) {
      auto made = maker_.Make(plan, 150);
      if (made && made->check.nodes <= kMostNodes) candidates.push_back(std::move(*made));
    }
    if (!candidates.empty()) {
      std::stable_sort(candidates.begin(), candidates.end(),
                       [](const StageMaker::Made& a, const StageMaker::Made& b) { return a.traps < b.traps; });
      // A higher difficulty picks a stage with more traps. With 10 candidates, 0.2 picks index 2,
      // while 1.0 would give 10 and is held to 9.
      const size_t pick = std::min(candidates.size() - 1,
                                   static_cast<size_t>(difficulty * static_cast<double>(candidates.size())));
      *stage = std::move(candidates[pick].stage);
      return true;
    }
    // Extras go first and target balls last. At least one coin or puzzle piece is kept if the plan
    // had one, and a plan with a fixed opening keeps its ball count.
    if (plan.holes > 0) {
      --plan.holes;
    } else if (plan.decoyObstacles > 0) {
      --plan.decoyObstacles;
    } else if (plan.puzzles + plan.coins > 1 && plan.coins > 0) {
      --plan.coins;
    } else if (plan.stopObstacles > 0) {
      --plan.stopObstacles;
    } else if (plan.targets > 1 && plan.opening.empty()) {
      --plan.targets;
    } else {
      break;
    }
  }
  return false;
}

bool LevelListMaker::Make(std::vector<OstrevStudio::Models::Level>* levels) {
  levels->clear();
  for (int i = 0; i < levelCount_; ++i) {
    OstrevStudio::Models::Level level;
    const double t = static_cast<double>(i) / std::max(1, levelCount_ - 1);
    for (const StagePlan& plan : Plan(i)) {
      OstrevStudio::Models::Map stage;
      if (!MakeStage(plan, std::min(1.0, 0.2 + 0.8 * t), &stage)) {
        std::cerr << "levelgen: level " << i + 1 << ": no stage fits a " << plan.width << " x " << plan.height
                  << " board\n";
        // The levels finished before this one stay in *levels, so the caller has to go by the
        // return value.
        return false;
      }
      level.maps.push_back(std::move(stage));
    }
    // Bonus coins grow gently from 5 to 50.
    level.coin = static_cast<int32_t>(std::lround(5.0 + 45.0 * t));
    level.position = i;
    levels->push_back(std::move(level));
  }
  return true;
}

}  // namespace levelgen
