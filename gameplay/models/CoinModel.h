#pragma once
#include <cstdint>
#include <tuple>

#include "gameplay/models/BaseModel.h"

namespace OstrevStudio::Scripts::Entities {

// Level record of a coin pickup: its cell and the coins it is worth when the player ball touches it.
struct CoinModel : OstrevStudio::Models::BaseModel {
  int32_t coin = 0;

  bool operator==(const CoinModel&) const = default;

  static constexpr auto kFields =
      std::make_tuple(engine::Field("x", &BaseModel::x), engine::Field("y", &BaseModel::y),
                      engine::Field("coin", &CoinModel::coin));
};

}  // namespace OstrevStudio::Scripts::Entities
