#pragma once
#include "gamedata/player/ProgressCommit.h"

class DataAPIController;

// The payout of a won level over the player data, one call per step of the win, made by the level
// controller in the win's order (the win screen opens between the pieces and the tasks, so it opens
// before the coins and the next level are stored). The object is the win's one commit: every record
// its steps change is stored together when it goes, or not at all. On the live controller; with none
// every step does nothing. Main thread only; make one per win.
class LevelWinRules {
 public:
  LevelWinRules();

  // The coins a win pays: those picked up plus the level's bonus, held in 32 bits.
  static int Earned(int pickedUp, int bonus);

  // One random puzzle piece per count (a piece the level placed, or one picked up).
  void GrantPieces(int count);
  // Sets the puzzle-collection badge when the level placed a piece or one was picked up; true when the
  // level earned it, stored or not (the collection's dot follows the saved flag's event).
  bool MarkPuzzleBadge(int placed, int pickedUp);
  // Advances the stored daily tasks in list order, capping, each by its kind: target balls cleared by
  // targets, levels won by 1, pieces found by pieces, coins earned by coins; other kinds gain nothing.
  // The list is saved after each task.
  void AdvanceTasks(int targets, int pieces, int coins);
  // Adds the coins to the balance.
  void PayCoins(int coins);
  // Stores the level after index as the one to play, never below the place already stored.
  void StoreNextLevel(int index);

 private:
  ProgressCommit commit_;
  DataAPIController* data_;
};
