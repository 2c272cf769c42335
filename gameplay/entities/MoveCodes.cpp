/*
 * Maps move codes to unit vectors and names, and vectors back to codes.
 */
#include "gameplay/entities/MoveCodes.h"

namespace OstrevStudio::Scripts::Entities {

engine::Vec3 MoveCodes::Direction(int code) {
  switch (code) {
    case Right:
      return {1, 0, 0};
    case Left:
      return {-1, 0, 0};
    case Up:
      return {0, 1, 0};
    case Down:
      return {0, -1, 0};
    default:
      return {0, 0, 0};
  }
}

int MoveCodes::FromDirection(engine::Vec3 direction) {
  // Relies on the codes being consecutive from Right to Down. Direction (0, -1, 0) matches at code
  // 3; a zero or diagonal vector matches none and gives -1.
  for (int code = Right; code <= Down; ++code)
    if (direction == Direction(code)) return code;
  return -1;
}

const char* MoveCodes::Name(int code) {
  switch (code) {
    case Right:
      return "RIGHT";
    case Left:
      return "LEFT";
    case Up:
      return "TOP";
    case Down:
      return "BOTTOM";
    default:
      return "";
  }
}

}  // namespace OstrevStudio::Scripts::Entities
