#pragma once
#include "gameplay/models/BaseModel.h"

namespace OstrevStudio::Models {

// Level record: an obstacle (the board's obstacle view is the global Obstacle component).
struct Obstacle : BaseModel {
  bool operator==(const Obstacle&) const = default;
};

}  // namespace OstrevStudio::Models
