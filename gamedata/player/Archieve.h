#pragma once
#include <string>
#include <tuple>

#include "engine/json/Field.h"
#include "engine/json/OrderedMap.h"
#include "gamedata/player/PuzzleArchive.h"

// The puzzle collection: puzzle name to its record, in puzzle-table order.
struct Archieve {
  engine::OrderedMap<std::string, PuzzleArchive> listArchive;

  static constexpr auto kFields = std::make_tuple(engine::Field("listArchive", &Archieve::listArchive));
};
