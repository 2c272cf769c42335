#pragma once
#include "gamedata/tables/DailyTaskConfigRecord.h"
#include "gamedata/tables/QVDataTable.h"

// The possible daily tasks, from which each day's tasks are drawn; keyed by id.
class DailyTaskConfig : public QVDataTable<DailyTaskConfigRecord> {
 public:
  static constexpr const char* kAssetPath = "DataTable/DailyTaskConfig";

  DailyTaskConfig();
  // Keys the rows by "id".
  void AddKeySearch() override;
};
