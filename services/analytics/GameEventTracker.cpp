/*
 * Writes a level-start event to the log for a thinning sample of level numbers.
 */
#include "services/analytics/GameEventTracker.h"

#include <cstdint>
#include <string>

#include "engine/log/Log.h"

namespace {

// Each test relies on the ones above having returned: 48 passes as even, 52 fails, 55 passes, 210
// fails and 220 passes.
bool IsSampled(int64_t n) {
  if (n <= 9) return true;
  if (n <= 49) return n % 2 == 0;
  if (n <= 99) return n % 5 == 0;
  if (n <= 199) return n % 10 == 0;
  return n % 20 == 0;
}

}  // namespace

void GameEventTracker::LogGameStartLevel(int level, int ball, int obs, int trap, int theme) {
  // Widened before the addition, so the largest int does not overflow.
  int64_t n = static_cast<int64_t>(level) + 1;
  if (!IsSampled(n)) return;
  // The sink's line: name, " ::::: ", then each pair as "name:value  ||  " after one space.
  std::string pairs = " level:" + std::to_string(n) + "  ||  ball_id:" + std::to_string(ball) +
                      "  ||  obstacle_id:" + std::to_string(obs) + "  ||  trap_id:" + std::to_string(trap) +
                      "  ||  theme_id:" + std::to_string(theme) + "  ||  ";
  engine::Log::Info("OstLogEvent: game_start_level_" + std::to_string(n) + " ::::: " + pairs);
}
