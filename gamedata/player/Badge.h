#pragma once
#include <tuple>

#include "engine/json/Field.h"

// The badge flags of the document.
struct Badge {
  bool storeBadge = false;
  bool taskBadge = false;
  bool archieveBadge = false;  // the puzzle-collection dot: the only flag the game uses
  bool rewardBadge = false;

  static constexpr auto kFields = std::make_tuple(engine::Field("storeBadge", &Badge::storeBadge),
                                                  engine::Field("taskBadge", &Badge::taskBadge),
                                                  engine::Field("archieveBadge", &Badge::archieveBadge),
                                                  engine::Field("rewardBadge", &Badge::rewardBadge));
};
