#pragma once
#include <string>

#include "engine/math/Color.h"

// Hexadecimal colour text ("FF000080") to numbers and colours.
class ColorHex {
 public:
  // The text read as a hexadecimal number; 0 for an empty text or one with a non-hex digit.
  static int HexToDec(const std::string& hex);
  // HexToDec(hex) / 255.
  static float HexToNormalizedFloat(const std::string& hex);
  // Red, green and blue from the digit pairs at 0, 2 and 4; alpha from the pair at 6 when the text has
  // exactly 8 characters, else 1. A pair missing from a short text reads as 0.
  static engine::Color GetColorFromString(const std::string& value);
};
