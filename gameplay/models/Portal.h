#pragma once
#include <optional>
#include <tuple>

#include "engine/json/Field.h"

namespace OstrevStudio::Models {

// A pair of linked points read with a stage and carried in its copies; nothing plays them.
struct Portal {
  // A 2D point; a missing end reads as none.
  struct Point {
    float x = 0;
    float y = 0;

    bool operator==(const Point&) const = default;

    static constexpr auto kFields =
        std::make_tuple(engine::Field("x", &Point::x), engine::Field("y", &Point::y));
  };

  std::optional<Point> first;
  std::optional<Point> second;

  bool operator==(const Portal&) const = default;

  static constexpr auto kFields =
      std::make_tuple(engine::Field("first", &Portal::first), engine::Field("second", &Portal::second));
};

}  // namespace OstrevStudio::Models
