/*
 * Reads colour text by folding hex digits into an integer, scaling that to a channel where 255
 * becomes 1, and doing so for each two-character slice.
 */
#include "foundation/debug/ColorHex.h"

int ColorHex::HexToDec(const std::string& hex) {
  if (hex.empty()) return 0;
  // Unsigned arithmetic so that eight digits wrap to a negative int instead of overflowing.
  unsigned value = 0;
  for (char c : hex) {
    unsigned digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else
      return 0;
    value = value * 16 + digit;
  }
  return static_cast<int>(value);
}

float ColorHex::HexToNormalizedFloat(const std::string& hex) { return HexToDec(hex) / 255.0f; }

engine::Color ColorHex::GetColorFromString(const std::string& value) {
  auto pair = [&value](size_t at) {
    // The bounds check comes first because substr throws when its start lies past the end. A lone
    // last digit is read by itself, so "F" gives 15 / 255.
    return at < value.size() ? HexToNormalizedFloat(value.substr(at, 2)) : 0.0f;
  };
  float alpha = value.size() == 8 ? pair(6) : 1.0f;
  return {pair(0), pair(2), pair(4), alpha};
}
