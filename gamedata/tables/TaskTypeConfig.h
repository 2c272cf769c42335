#pragma once
#include "gamedata/tables/QVDataTable.h"
#include "gamedata/tables/TaskTypeConfigRecord.h"

// The daily-task kinds (ids 1 to 6) with their draw weights; keyed by id.
class TaskTypeConfig : public QVDataTable<TaskTypeConfigRecord> {
 public:
  static constexpr const char* kAssetPath = "DataTable/TaskTypeConfig";

  TaskTypeConfig();
  // Keys the rows by "id".
  void AddKeySearch() override;
};
