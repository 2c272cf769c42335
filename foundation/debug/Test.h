#pragma once
#include <vector>

#include "engine/core/Component.h"

// A scene component holding a small exercise; nothing in the game calls it.
class Test : public engine::Component {
  ENGINE_COMPONENT(Test)

 public:
  // The largest sum of a non-empty run of consecutive elements, in one pass; 0 for an empty list.
  // The sum is kept wide and the result held within the int range.
  static int MaxSubArray(const std::vector<int>& nums);
};
