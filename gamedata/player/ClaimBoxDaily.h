#pragma once
#include <string>
#include <tuple>

#include "engine/json/Field.h"
#include "engine/json/OrderedMap.h"

// The day's milestone progress and its three chests.
struct ClaimBoxDaily {
  int progress = 0;                           // 0 to 100
  engine::OrderedMap<std::string, bool> box;  // chest "1", "2", "3" to claimed

  static constexpr auto kFields = std::make_tuple(engine::Field("progress", &ClaimBoxDaily::progress),
                                                  engine::Field("box", &ClaimBoxDaily::box));
};
