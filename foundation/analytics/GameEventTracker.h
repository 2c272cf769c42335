#pragma once
#include <string>

#include "foundation/analytics/GeneralGameEventTracker.h"

// The game's own analytics events. Static; main thread only. Levels are passed 0-based and sent 1-based.
// Until the sink lands, an event is only written to the debug log in the sink's form.
class GameEventTracker : public GeneralGameEventTracker {
 public:
  // "game_start_level_{n}" with n = level + 1 and the item ids, for the sampled levels only: every n up
  // to 9, even n up to 49, multiples of 5 up to 99, of 10 up to 199 and of 20 from 200.
  static void LogGameStartLevel(int level, int ball, int obs, int trap, int theme);
  // Stage and level flow of the level controller. "game_start_stage_{n}_{s}" and
  // "game_pass_stage_{n}_{s}" are sent only for n up to 19.
  static void LogGameStartStage(int level, int stage);
  static void LogGamePassStage(int level, int stage);
  // "game_win_level_{n}".
  static void LogGameWinLevel(int level);
  // "game_lose_level_{n}" with the stage.
  static void LogGameLose(int level, int stage);
  // "game_restart_stage" with the level and the stage.
  static void LogGameRestartStage(int level, int stage);
  // "game_restart_level" with the level and where the restart came from ("lobby", "lose").
  static void LogGameRestart(int level, const std::string& source);
  // "game_skip_stage" and "game_hint_stage" with the level and the stage, sent at the HUD's offers.
  static void LogGameSkipStage(int level, int stage);
  static void LogGameHintStage(int level, int stage);
};
