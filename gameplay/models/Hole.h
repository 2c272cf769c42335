#pragma once
#include "gameplay/models/BaseModel.h"

namespace OstrevStudio::Models {

// Level record: a hole (the board's hole view is the global Hole component).
struct Hole : BaseModel {
  bool operator==(const Hole&) const = default;
};

}  // namespace OstrevStudio::Models
