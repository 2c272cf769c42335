#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Field.h"
#include "engine/json/OrderedMap.h"

// Coins, owned items and equipped skins.
struct PlayerInventory {
  int gold = 0;                // never stored below 0
  std::vector<int> itemInBag;  // owned item ids, in the order obtained
  // Skin category ("Ball", "Map", "Obstacle", "Hole") to the equipped item's name.
  engine::OrderedMap<std::string, std::string> skin;

  static constexpr auto kFields = std::make_tuple(engine::Field("gold", &PlayerInventory::gold),
                                                  engine::Field("itemInBag", &PlayerInventory::itemInBag),
                                                  engine::Field("skin", &PlayerInventory::skin));
};
