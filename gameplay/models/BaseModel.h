#pragma once
#include <cstdint>
#include <tuple>

#include "engine/json/Field.h"

namespace OstrevStudio::Models {

// One piece on the grid: column x (0 at the left, growing right) and row y (0 at the bottom, growing
// up). (-1, -1) marks a piece the solver has removed from its working copy; level lists never hold it.
struct BaseModel {
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const BaseModel&) const = default;

  static constexpr auto kFields =
      std::make_tuple(engine::Field("x", &BaseModel::x), engine::Field("y", &BaseModel::y));
};

}  // namespace OstrevStudio::Models
