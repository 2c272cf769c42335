#include "foundation/analytics/GameEventTracker.h"

#include <cstdint>
#include <string>

#include "engine/log/Log.h"

namespace {

bool IsSampled(int64_t n) {
  if (n <= 9) return true;
  if (n <= 49) return n % 2 == 0;
  if (n <= 99) return n % 5 == 0;
  if (n <= 199) return n % 10 == 0;
  return n % 20 == 0;
}

// The sink's line for an event with a level and, when given, a stage (both sent 1-based).
void LogLevelEvent(const std::string& name, int level, const int* stage) {
  std::string pairs = " level:" + std::to_string(static_cast<int64_t>(level) + 1) + "  ||  ";
  if (stage) pairs += "stage:" + std::to_string(static_cast<int64_t>(*stage) + 1) + "  ||  ";
  engine::Log::Info("OstLogEvent: " + name + " ::::: " + pairs);
}

std::string Number(int index) { return std::to_string(static_cast<int64_t>(index) + 1); }

}  // namespace

void GameEventTracker::LogGameStartLevel(int level, int ball, int obs, int trap, int theme) {
  int64_t n = static_cast<int64_t>(level) + 1;
  if (!IsSampled(n)) return;
  // The sink's line: name, " ::::: ", then each pair as "name:value  ||  " after one space.
  std::string pairs = " level:" + std::to_string(n) + "  ||  ball_id:" + std::to_string(ball) +
                      "  ||  obstacle_id:" + std::to_string(obs) + "  ||  trap_id:" + std::to_string(trap) +
                      "  ||  theme_id:" + std::to_string(theme) + "  ||  ";
  engine::Log::Info("OstLogEvent: game_start_level_" + std::to_string(n) + " ::::: " + pairs);
}

void GameEventTracker::LogGameStartStage(int level, int stage) {
  if (static_cast<int64_t>(level) + 1 > 19) return;
  LogLevelEvent("game_start_stage_" + Number(level) + "_" + Number(stage), level, &stage);
}

void GameEventTracker::LogGamePassStage(int level, int stage) {
  if (static_cast<int64_t>(level) + 1 > 19) return;
  LogLevelEvent("game_pass_stage_" + Number(level) + "_" + Number(stage), level, &stage);
}

void GameEventTracker::LogGameWinLevel(int level) {
  LogLevelEvent("game_win_level_" + Number(level), level, nullptr);
}

void GameEventTracker::LogGameLose(int level, int stage) {
  LogLevelEvent("game_lose_level_" + Number(level), level, &stage);
}

void GameEventTracker::LogGameRestartStage(int level, int stage) {
  LogLevelEvent("game_restart_stage", level, &stage);
}

void GameEventTracker::LogGameRestart(int level, const std::string& source) {
  const std::string name = "game_restart_level";
  engine::Log::Info("event " + name);
  engine::Log::Info("OstLogEvent: " + name + " :::::  level:" + Number(level) + "  ||  source:" + source + "  ||  ");
}

void GameEventTracker::LogGameSkipStage(int level, int stage) { LogLevelEvent("game_skip_stage", level, &stage); }

void GameEventTracker::LogGameHintStage(int level, int stage) { LogLevelEvent("game_hint_stage", level, &stage); }
