/*
 * Builds the names and parameter pairs of the game's own events and hands them to the LogEvent
 * overloads inherited from the general tracker. Level starts are thinned out by IsSampled, and
 * stage starts and passes end at kLastStageEventLevel; both filters run before any text is built.
 * The other events are sent on each call.
 */
#include "foundation/analytics/GameEventTracker.h"

#include <cstdint>
#include <string>

#include "foundation/analytics/EventPairs.h"

namespace {

constexpr int64_t kLastStageEventLevel = 19;

// Widens before adding, so the largest int does not overflow. The filters compare this 1-based
// number, not the index.
int64_t LevelNumber(int level) { return int64_t{level} + 1; }

// Each test relies on the ones above having failed. For example 10 is sent and 11 is not, 55 is
// sent and 56 is not, 110 is sent and 105 is not, 220 is sent and 210 is not.
bool IsSampled(int64_t n) {
  if (n <= 9) return true;
  if (n <= 49) return n % 2 == 0;
  if (n <= 99) return n % 5 == 0;
  if (n <= 199) return n % 10 == 0;
  return n % 20 == 0;
}

void LogLevelStage(const std::string& name, int level, int stage) {
  GameEventTracker::LogEvent(name, EventPairs::Make("level", EventPairs::Number(level), "stage", EventPairs::Number(stage)));
}

// The prefix brings its own trailing underscore; level index 4 and stage index 0 after
// "game_start_stage_" give "game_start_stage_5_1".
std::string StageName(const char* prefix, int level, int stage) {
  return prefix + EventPairs::Digits(level) + "_" + EventPairs::Digits(stage);
}

}  // namespace

void GameEventTracker::LogGameStartLevel(int level, int ball, int obs, int trap, int theme) {
  if (!IsSampled(LevelNumber(level))) return;
  LogEvent("game_start_level_" + EventPairs::Digits(level),
           EventPairs::Make("level", EventPairs::Number(level), "ball_id", ball, "obstacle_id", obs, "trap_id", trap,
                            "theme_id", theme));
}

void GameEventTracker::LogGameStartStage(int level, int stage) {
  // Index 18 is level 19 and still sent; index 19 is level 20 and sends nothing. LogGamePassStage
  // keeps the same limit, so starts and passes cover the same levels.
  if (LevelNumber(level) > kLastStageEventLevel) return;
  LogLevelStage(StageName("game_start_stage_", level, stage), level, stage);
}

void GameEventTracker::LogGamePassStage(int level, int stage) {
  if (LevelNumber(level) > kLastStageEventLevel) return;
  LogLevelStage(StageName("game_pass_stage_", level, stage), level, stage);
}

// Neither sampled nor limited, so wins and starts cannot be compared level by level: level 11
// sends its wins but not its starts.
void GameEventTracker::LogGameWinLevel(int level) {
  LogEvent("game_win_level_" + EventPairs::Digits(level), EventPairs::Make("level", EventPairs::Number(level)));
}

void GameEventTracker::LogGameLose(int level, int stage) {
  LogLevelStage("game_lose_level_" + EventPairs::Digits(level), level, stage);
}

// The name stays the same for all levels, so the level is found only in the parameters, unlike the
// win and lose events.
void GameEventTracker::LogGameRestart(int level, const std::string& source) {
  LogEvent("game_restart_level", EventPairs::Make("level", EventPairs::Number(level), "source", source));
}

void GameEventTracker::LogGameRestartStage(int level, int stage) { LogLevelStage("game_restart_stage", level, stage); }
void GameEventTracker::LogGameSkipStage(int level, int stage) { LogLevelStage("game_skip_stage", level, stage); }
void GameEventTracker::LogGameHintStage(int level, int stage) { LogLevelStage("game_hint_stage", level, stage); }
void GameEventTracker::LogGameCompleteTutorial() { LogEvent("game_complete_tutorial"); }

void GameEventTracker::LogTaskClaim() { LogEvent("task_claim"); }
// The index goes under the key "stage" but is passed directly, without EventPairs::Number, so
// index 0 is sent as 0.
void GameEventTracker::LogTaskBox(int index) { LogEvent("task_box_reward", EventPairs::Make("stage", index)); }
void GameEventTracker::LogPuzzleClaim(int id) { LogEvent("puzzle_claim", EventPairs::Make("id", id)); }
void GameEventTracker::LogDailyClaim() { LogEvent("daily_claim"); }
void GameEventTracker::LogDailyPassClaim() { LogEvent("daily_pass_claim"); }
void GameEventTracker::LogStoreBuyItem(int id) { LogEvent("store_buy_item", EventPairs::Make("id", id)); }
void GameEventTracker::LogStoreSellectItem(int id) { LogEvent("store_sellect_item", EventPairs::Make("id", id)); }
void GameEventTracker::LogStoreSpin() { LogEvent("store_spin"); }
