#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace OstrevStudio::Scripts::Entities {

// A coin pickup on the board; its value is copied from the stage's record at spawn.
class Coin : public engine::Component {
  ENGINE_COMPONENT(Coin)

 public:
  int32_t coin = 0;
};

}  // namespace OstrevStudio::Scripts::Entities
