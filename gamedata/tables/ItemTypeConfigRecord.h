#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// One item type: a row of ItemTypeConfig.
class ItemTypeConfigRecord {
 public:
  // An ItemTypeId value.
  int32_t Id() const;
  // The skin category ("Ball", "Map", "Obstacle", "Hole"): the key of the equipped-skin map.
  const std::string& Type() const;

 private:
  int32_t id = 0;
  std::string type;

 public:
  // Column order of the table.
  static constexpr auto kFields = std::make_tuple(engine::Field("id", &ItemTypeConfigRecord::id),
                                                  engine::Field("type", &ItemTypeConfigRecord::type));
};
