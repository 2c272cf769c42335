#pragma once
#include <optional>
#include <tuple>

#include "engine/json/Field.h"
#include "gamedata/player/Archieve.h"
#include "gamedata/player/Badge.h"
#include "gamedata/player/PlayerInfo.h"
#include "gamedata/player/PlayerInventory.h"

// The saved player document, the root of every data path. A new PlayerData holds none of its records
// (each reads and writes as null); the first-run document and the reader fill them.
struct PlayerData {
  std::optional<PlayerInventory> playerInventory;
  std::optional<PlayerInfo> playerInfo;
  std::optional<Archieve> archieve;
  bool tutorial = false;  // true while the tutorial is still to be played
  std::optional<Badge> badge;

  static constexpr auto kFields = std::make_tuple(
      engine::Field("playerInventory", &PlayerData::playerInventory),
      engine::Field("playerInfo", &PlayerData::playerInfo), engine::Field("archieve", &PlayerData::archieve),
      engine::Field("tutorial", &PlayerData::tutorial), engine::Field("badge", &PlayerData::badge));
};
