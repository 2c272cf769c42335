#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// One store item: a row of ItemConfig.
class ItemConfigRecord {
 public:
  // The id kept in the owned-item list.
  int32_t Id() const;
  // The item's name: also its sprite's name and the value stored as the equipped skin.
  const std::string& Name() const;
  // Price in coins.
  int32_t Price() const;
  // The item type, an ItemTypeId value.
  int32_t Type() const;
  // How the item is obtained: "Coin" (bought in the store), "Spin" (prize machine, wheel), "Box 2" or
  // "Box 3" (calendar and milestone chests).
  const std::string& Method() const;

 private:
  int32_t id = 0;
  std::string name;
  int32_t price = 0;
  int32_t type = 0;
  std::string method;

 public:
  // Column order of the table.
  static constexpr auto kFields = std::make_tuple(
      engine::Field("id", &ItemConfigRecord::id), engine::Field("name", &ItemConfigRecord::name),
      engine::Field("price", &ItemConfigRecord::price), engine::Field("type", &ItemConfigRecord::type),
      engine::Field("method", &ItemConfigRecord::method));
};
