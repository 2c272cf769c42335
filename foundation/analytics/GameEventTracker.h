#pragma once
#include <string>

#include "foundation/analytics/GeneralGameEventTracker.h"

// The game's own analytics events, over the general catalogue's entry points. Static; main thread only.
// Level and stage indexes are passed 0-based and sent 1-based as n and s, in names and parameters.
class GameEventTracker : public OstrevEventTracker::GeneralGameEventTracker {
 public:
  // "game_start_level_{n}": "level", "ball_id", "obstacle_id", "trap_id", "theme_id". Sampled: every n
  // up to 9, even n up to 49, multiples of 5 up to 99, of 10 up to 199 and of 20 from 200; an n left out
  // sends nothing at all.
  static void LogGameStartLevel(int level, int ball, int obs, int trap, int theme);
  // "game_start_stage_{n}_{s}" and "game_pass_stage_{n}_{s}": "level", "stage"; only for n up to 19.
  static void LogGameStartStage(int level, int stage);
  static void LogGamePassStage(int level, int stage);
  // "game_win_level_{n}": "level".
  static void LogGameWinLevel(int level);
  // "game_lose_level_{n}": "level", "stage".
  static void LogGameLose(int level, int stage);
  // "game_restart_level": "level", "source" as given ("lobby", "lose").
  static void LogGameRestart(int level, const std::string& source);
  // "game_restart_stage", "game_skip_stage", "game_hint_stage": "level", "stage".
  static void LogGameRestartStage(int level, int stage);
  static void LogGameSkipStage(int level, int stage);
  static void LogGameHintStage(int level, int stage);
  // "game_complete_tutorial", no parameters.
  static void LogGameCompleteTutorial();

  // "task_claim", no parameters.
  static void LogTaskClaim();
  // "task_box_reward": "stage" is the chest's index as given (not incremented).
  static void LogTaskBox(int index);
  // "puzzle_claim": "id".
  static void LogPuzzleClaim(int id);
  // "daily_claim" and "daily_pass_claim", no parameters.
  static void LogDailyClaim();
  static void LogDailyPassClaim();
  // "store_buy_item" and "store_sellect_item": "id".
  static void LogStoreBuyItem(int id);
  static void LogStoreSellectItem(int id);
  // "store_spin", no parameters.
  static void LogStoreSpin();
};
