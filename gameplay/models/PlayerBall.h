#pragma once
#include "gameplay/models/BaseModel.h"

namespace OstrevStudio::Models {

// Level record: the player ball's start cell.
struct PlayerBall : BaseModel {
  bool operator==(const PlayerBall&) const = default;
};

}  // namespace OstrevStudio::Models
