#pragma once
#include "gameplay/models/BaseModel.h"

namespace OstrevStudio::Models {

// Level record: a puzzle-piece pickup.
struct Puzzle : BaseModel {
  bool operator==(const Puzzle&) const = default;
};

}  // namespace OstrevStudio::Models
