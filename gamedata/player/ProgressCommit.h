#pragma once
#include "engine/core/Ref.h"

class DataModel;

// Makes every save of the player data asked for while it lives one commit, made when the outermost one
// goes, so a grant that changes several records (a level win, a claim, a purchase, a prize) is stored
// whole or not at all: a kill or a failed save in the middle loses all of it, never a part. The player
// data's events still run inside it, after the change in memory; the disk follows at the end.
// Main thread only; on the live controller's document (nothing when there is none).
class ProgressCommit {
 public:
  ProgressCommit();
  ~ProgressCommit();
  ProgressCommit(const ProgressCommit&) = delete;
  ProgressCommit& operator=(const ProgressCommit&) = delete;

 private:
  engine::Ref<DataModel> model_;
};
