#pragma once
#include <cstdint>

// The price of one spin of the prize machine, recomputed from the stored level at each use.
class SpinPrice {
 public:
  static constexpr int32_t kBase = 100;

  // For the 0-based level index: log2(level + 1) in single precision, times 10 then times 5 (two
  // single-precision products), rounded half to even, plus 100 coins. A negative index prices as 0.
  static int32_t ComputeSpinPrice(int level);
  // The level-scaled coin amount of the prize machine: log2(level + 1) in single precision, times 10
  // then times factor (single-precision products), rounded half to even. A negative index counts as 0.
  static int32_t LevelCoins(int level, float factor);
};
