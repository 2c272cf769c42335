/*
 * Pays out a won level through the player data controller, which is looked up once at construction
 * and used by every later step. The steps share no other state than that pointer and the commit
 * member, whose lifetime spans them all, so the object must live until the last step is done.
 */
#include "gamedata/rules/LevelWinRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "gamedata/player/DailyTaskType.h"
#include "gamedata/player/DataAPIController.h"

LevelWinRules::LevelWinRules() : data_(DataAPIController::Instance()) {}

int LevelWinRules::Earned(int pickedUp, int bonus) {
  return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(pickedUp) + bonus,
                                              std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max()));
}

void LevelWinRules::GrantPieces(int count) {
  if (!data_) return;
  for (int i = 0; i < count; ++i) data_->RandomPuzzle();
}

// The return value depends on the counts alone, so a caller gets the same answer when there is no
// controller to store the badge.
bool LevelWinRules::MarkPuzzleBadge(int placed, int pickedUp) {
  if (placed <= 0 && pickedUp <= 0) return false;
  if (data_) data_->SetBadge(true, DataAPIController::kPuzzleBadge);
  return true;
}

void LevelWinRules::AdvanceTasks(int targets, int pieces, int coins) {
  if (!data_) return;
  data_->AdvanceDailyTasks(
      [targets, pieces, coins](int kind) -> std::optional<int> {
        switch (static_cast<DailyTaskType>(kind)) {
          case DailyTaskType::TargetBalls: return targets;
          case DailyTaskType::LevelsWon: return 1;
          case DailyTaskType::PuzzlePieces: return pieces;
          case DailyTaskType::CoinsEarned: return coins;
          default: return std::nullopt;  // other kinds gain nothing
        }
      },
      DataAPIController::TaskAdvance::Capping);
}

void LevelWinRules::PayCoins(int coins) {
  if (data_) data_->AddGold(coins);
}

// Replaying index 3 with 12 stored passes max(3, 11) = 11, so 12 is stored again and no progress
// is lost.
void LevelWinRules::StoreNextLevel(int index) {
  // NextLevel stores index + 1: never below the stored place, whatever list is played.
  if (data_) data_->NextLevel(std::max<int>(index, data_->GetCurrentLevel() - 1));
}
