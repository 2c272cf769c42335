#include "gamedata/rules/SpinPrice.h"

#include <cmath>

int32_t SpinPrice::ComputeSpinPrice(int level) { return LevelCoins(level, 5.0f) + kBase; }

int32_t SpinPrice::LevelCoins(int level, float factor) {
  if (level < 0) level = 0;
  const float x = static_cast<float>(static_cast<int64_t>(level) + 1);
  // The logarithm in double, narrowed once; then each product rounded to single precision.
  const float y = static_cast<float>(std::log(static_cast<double>(x)) / std::log(2.0));
  float z = y * 10.0f;
  z = z * factor;
  // The default rounding mode rounds halves to even; small factors stay far inside 32 bits.
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(z)));
}
