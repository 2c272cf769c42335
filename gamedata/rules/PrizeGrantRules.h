#pragma once
#include <optional>
#include <string>

#include "gamedata/player/DailyTaskType.h"
#include "gamedata/player/ProgressCommit.h"

class DataAPIController;
class ItemConfigRecord;

// What a prize grants over the player data, shared by the prize machine's reward window and the
// reward chests (the milestone chests, the calendar's chest): one call per step of the grant, made by
// the screen in its order (the screen refreshes a dot between two steps where it must). The object is
// one commit: what its steps change is stored together when it goes, or with the play or claim around
// it when that holds one too. On the live controller; with none every step does nothing. Main thread
// only.
class PrizeGrantRules {
 public:
  PrizeGrantRules();

  // One missing piece of one of the first unfinished puzzles; the puzzle's name, or none (nothing
  // stored) when every puzzle is complete.
  std::optional<std::string> GrantPiece();
  // Sets the puzzle-collection badge.
  void MarkPuzzleBadge();
  // Advances the stored tasks of the kind by one, capping: the task dot lights for an unclaimed task at
  // its goal. The list is saved after each task.
  void AdvanceTasks(DailyTaskType kind);
  // The item joins the owned list and the items-obtained tasks advance by one, capping; the owned list
  // is saved as well, as the task step saves nothing when no task list is stored.
  void GrantItem(const ItemConfigRecord& row);
  // Adds the coins to the balance.
  void GrantCoins(int amount);
  // Marks the milestone chest (1, 2 or 3) claimed.
  void MarkChestClaimed(int chest);

 private:
  ProgressCommit commit_;
  DataAPIController* data_;
};
