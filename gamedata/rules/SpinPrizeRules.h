#pragma once
#include <array>
#include <string_view>

// The prize table of the prize machine's reward window: six keys with cumulative thresholds in
// percent. A draw picks the first key whose threshold is above value x 100 (single precision).
class SpinPrizeRules {
 public:
  struct Row {
    std::string_view key;
    float threshold;
  };
  static constexpr std::array<Row, 6> kTable{{{"Coin", 70},
                                              {"Puzzle", 83},
                                              {"Ball", 88},
                                              {"Obstacle", 93},
                                              {"Hole", 98},
                                              {"Map", 100}}};
  // For a draw value in [0, 1]: the first key whose threshold is greater than r = value x 100 (strict,
  // so r = 70 gives "Puzzle"); the last key, "Map", when none is (r = 100).
  static std::string_view KeyFor(float value);
  // The item type of an item key: Ball 1, Obstacle 4, Hole 5, Map 3; 0 for "Coin" and "Puzzle".
  static int ItemTypeOf(std::string_view key);
};
