#pragma once
#include <deque>
#include <utility>
#include <vector>

#include "gamedata/player/RuleRandom.h"

namespace player_test {

// Hands out scripted values, then falls back to fixed ones; records every integer range asked for.
class ScriptedRandom : public RuleRandom {
 public:
  std::deque<float> values;
  std::deque<int> ints;
  std::vector<std::pair<int, int>> ranges;
  int valueDraws = 0;

  float Value() override {
    ++valueDraws;
    if (values.empty()) return 0.0f;
    float v = values.front();
    values.pop_front();
    return v;
  }
  int Range(int min, int maxExclusive) override {
    ranges.emplace_back(min, maxExclusive);
    if (ints.empty()) return min;
    int v = ints.front();
    ints.pop_front();
    return v;
  }
};

}  // namespace player_test
