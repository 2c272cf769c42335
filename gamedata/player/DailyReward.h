#pragma once
#include <tuple>

#include "engine/json/Field.h"

// One day of the seven-day reward calendar.
struct DailyReward {
  bool check = false;  // the day's reward has been claimed
  int reward = 0;      // coins of the day
  bool item = false;   // the day grants an item chest as well

  static constexpr auto kFields = std::make_tuple(engine::Field("check", &DailyReward::check),
                                                  engine::Field("reward", &DailyReward::reward),
                                                  engine::Field("item", &DailyReward::item));
};
