#pragma once
#include <ostream>
#include <vector>

#include "gameplay/models/Level.h"

namespace levelgen {

// Checks a whole level list against what the built-in list promises: at least 120 levels of one to four
// stages each, boards from 4 x 4 to 9 x 12, holes, obstacles, coins and puzzle pieces all in use, every
// stage passing StageCheck, the tutorial levels opening with their arrows, and bonus coins between 5 and
// 50 that never fall from one level to the next. Writes each fault and a summary to `report`.
class ListCheck {
 public:
  static bool Run(const std::vector<OstrevStudio::Models::Level>& levels, std::ostream& report);
};

}  // namespace levelgen
