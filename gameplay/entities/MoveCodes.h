#pragma once
#include "engine/math/Vec3.h"

namespace OstrevStudio::Scripts::Entities {

// The move codes shared by the player's move report, the solver's steps and the hint arrows.
class MoveCodes {
 public:
  static constexpr int Right = 0;
  static constexpr int Left = 1;
  static constexpr int Up = 2;
  static constexpr int Down = 3;

  // The unit vector of a code; zero for any other number.
  static engine::Vec3 Direction(int code);
  // The code whose unit vector equals direction exactly, or -1.
  static int FromDirection(engine::Vec3 direction);
  // "RIGHT", "LEFT", "TOP", "BOTTOM"; "" for any other number.
  static const char* Name(int code);
};

}  // namespace OstrevStudio::Scripts::Entities
