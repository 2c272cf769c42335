#pragma once

// The daily-task kinds: the values of a daily-task row's and a task's `type` and the ids of the
// task-kind table's rows.
enum class DailyTaskType : int {
  TargetBalls = 1,     // target balls of a won level, all its stages
  LevelsWon = 2,       // levels won
  PuzzlePieces = 3,    // puzzle pieces found
  CoinsEarned = 4,     // coins a won level pays: picked up plus its bonus
  ItemsObtained = 5,   // items obtained
  PuzzlesClaimed = 6,  // completed puzzles claimed
};
