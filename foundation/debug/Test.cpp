#include "foundation/debug/Test.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int Test::MaxSubArray(const std::vector<int>& nums) {
  if (nums.empty()) return 0;
  int64_t best = nums[0], sum = 0;
  for (int x : nums) {
    // A run whose sum is not positive only lowers what follows: start again here.
    sum = sum > 0 ? sum + x : x;
    best = std::max(best, sum);
  }
  return static_cast<int>(
      std::clamp<int64_t>(best, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
