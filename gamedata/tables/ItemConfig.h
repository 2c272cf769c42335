#pragma once
#include "gamedata/tables/ItemConfigRecord.h"
#include "gamedata/tables/QVDataTable.h"

// The store items (skins), with price, item type and how each is obtained; keyed by id.
class ItemConfig : public QVDataTable<ItemConfigRecord> {
 public:
  static constexpr const char* kAssetPath = "DataTable/ItemConfig";

  ItemConfig();
  // Keys the rows by "id".
  void AddKeySearch() override;
};
