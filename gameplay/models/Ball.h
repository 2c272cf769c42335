#pragma once
#include "gameplay/models/BaseModel.h"

namespace OstrevStudio::Models {

// Level record: a target ball; the stage is won when every one has left the board or fallen into a hole.
struct Ball : BaseModel {
  bool operator==(const Ball&) const = default;
};

}  // namespace OstrevStudio::Models
