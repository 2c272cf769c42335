/*
 * Goes through a finished level list, reports what breaks the list's rules and adds up what the
 * list contains. Run checks each level's own numbers, then hands each stage to StageCheck and uses
 * the returned solution for the tutorial check and the totals. Rules about the list as a whole
 * wait until the loop is over, since they need the totals.
 */
#include "tools/levelgen/ListCheck.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "tools/levelgen/LevelListMaker.h"
#include "tools/levelgen/StageCheck.h"

namespace levelgen {

bool ListCheck::Run(const std::vector<OstrevStudio::Models::Level>& levels, std::ostream& report) {
  bool ok = true;
  // Records a fault without stopping, so one run reports them all; a single fault is enough to
  // make Run return false.
  auto fault = [&](const std::string& where, const std::string& what) {
    report << where << ": " << what << "\n";
    ok = false;
  };
  if (levels.size() < 120) fault("list", std::to_string(levels.size()) + " levels, fewer than 120");

  size_t stages = 0;
  size_t holes = 0, obstacles = 0, coins = 0, puzzles = 0;
  int64_t mostNodes = 0;
  size_t longest = 0;
  bool smallest = false, largest = false;
  for (size_t i = 0; i < levels.size(); ++i) {
    const auto& level = levels[i];
    const std::string name = "level " + std::to_string(i + 1);
    if (level.maps.empty() || level.maps.size() > 4) {
      fault(name, std::to_string(level.maps.size()) + " stages, not one to four");
    }
    if (level.coin < 5 || level.coin > 50) fault(name, "bonus of " + std::to_string(level.coin) + " coins");
    // Equal bonuses pass; rounding in the list maker gives neighbouring levels the same number of
    // coins at times.
    if (i > 0 && level.coin < levels[i - 1].coin) fault(name, "bonus lower than the level before");
    for (size_t s = 0; s < level.maps.size(); ++s) {
      const auto& stage = level.maps[s];
      const std::string where = name + ", stage " + std::to_string(s + 1);
      ++stages;
      if (stage.width < 4 || stage.width > 9 || stage.height < 4 || stage.height > 12) {
        fault(where, "board of " + std::to_string(stage.width) + " x " + std::to_string(stage.height));
      }
      // Both flags stay set once some stage has the size. Width and height must match in that
      // order, so a board 12 wide and 9 high does not count as the largest.
      smallest = smallest || (stage.width == 4 && stage.height == 4);
      largest = largest || (stage.width == 9 && stage.height == 12);
      holes += stage.holes ? stage.holes->size() : 0;
      obstacles += stage.obstacles ? stage.obstacles->size() : 0;
      coins += stage.coins ? stage.coins->size() : 0;
      puzzles += stage.puzzles ? stage.puzzles->size() : 0;

      const StageCheck::Result result = StageCheck::Run(stage);
      if (!result.ok) {
        fault(where, result.fault);
        // A failed stage may have no complete solution, so it stays out of the search figures and
        // the tutorial check. Its pieces are already in the totals.
        continue;
      }
      mostNodes = std::max(mostNodes, result.nodes);
      longest = std::max(longest, result.solution.size());
      // Only the first three levels have an opening, and each of their stages must start with it.
      if (i < LevelListMaker::TutorialOpenings().size()) {
        const std::vector<int>& opening = LevelListMaker::TutorialOpenings()[i];
        // The length is tested first because std::equal would read past the end of a shorter
        // solution.
        if (result.solution.size() < opening.size() ||
            !std::equal(opening.begin(), opening.end(), result.solution.begin())) {
          fault(where, "the solution does not open with the tutorial's arrows");
        }
      }
    }
  }
  if (!smallest) fault("list", "no 4 x 4 board");
  if (!largest) fault("list", "no 9 x 12 board");
  if (holes == 0 || obstacles == 0 || coins == 0 || puzzles == 0) {
    fault("list", "holes, obstacles, coins and puzzle pieces are not all used");
  }
  // The summary is written even when there were faults; its two maxima cover only the stages that
  // passed.
  report << levels.size() << " levels, " << stages << " stages; " << holes << " holes, " << obstacles
         << " obstacles, " << coins << " coins, " << puzzles << " puzzle pieces; longest solution " << longest
         << " moves; most search states " << mostNodes << "\n";
  return ok;
}

}  // namespace levelgen
