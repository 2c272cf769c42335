#pragma once
#include <array>
#include <optional>

#include "gamedata/tables/ItemConfigRecord.h"
#include "metagame/store/DataStore.h"

// A row of the store list: three item places, filled from the left; trailing places hold no row.
class RowData : public DataStore {
 public:
  static constexpr int kPlaces = 3;
  std::array<std::optional<ItemConfigRecord>, kPlaces> items;

  const char* TypeName() const override { return "RowData"; }
};
