#pragma once
#include "services/analytics/GeneralGameEventTracker.h"

// The game's own analytics events. Static; main thread only. Levels are passed 0-based and sent 1-based.
// Until the sink lands, an event is only written to the debug log in the sink's form.
class GameEventTracker : public GeneralGameEventTracker {
 public:
  // "game_start_level_{n}" with n = level + 1 and the item ids, for the sampled levels only: every n up
  // to 9, even n up to 49, multiples of 5 up to 99, of 10 up to 199 and of 20 from 200.
  static void LogGameStartLevel(int level, int ball, int obs, int trap, int theme);
};
