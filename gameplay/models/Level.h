#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Field.h"
#include "gameplay/models/Map.h"

namespace OstrevStudio::Models {

// One level: its stages, played in order (a level list holds at least one per level), and the bonus
// coins paid on the level win (0 when absent). position, name and description are carried only.
struct Level {
  std::vector<Map> maps;
  int32_t coin = 0;
  int32_t position = 0;
  std::optional<std::string> name;
  std::optional<std::string> description;

  bool operator==(const Level&) const = default;

  static constexpr auto kFields =
      std::make_tuple(engine::Field("maps", &Level::maps), engine::Field("coin", &Level::coin),
                      engine::Field("position", &Level::position), engine::Field("name", &Level::name),
                      engine::Field("description", &Level::description));
};

}  // namespace OstrevStudio::Models
