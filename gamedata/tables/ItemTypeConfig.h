#pragma once
#include "gamedata/tables/ItemTypeConfigRecord.h"
#include "gamedata/tables/QVDataTable.h"

// The item types and their skin categories; keyed by id (an ItemTypeId).
class ItemTypeConfig : public QVDataTable<ItemTypeConfigRecord> {
 public:
  static constexpr const char* kAssetPath = "DataTable/ItemTypeConfig";

  ItemTypeConfig();
  // Keys the rows by "id".
  void AddKeySearch() override;
};
