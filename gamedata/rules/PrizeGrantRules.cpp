/*
 * Carries out a prize already chosen elsewhere, each step forwarding to the controller found at
 * construction.
 */
#include "gamedata/rules/PrizeGrantRules.h"

#include "gamedata/player/DataAPIController.h"
#include "gamedata/tables/ItemConfigRecord.h"

PrizeGrantRules::PrizeGrantRules() : data_(DataAPIController::Instance()) {}

std::optional<std::string> PrizeGrantRules::GrantPiece() {
  return data_ ? data_->RandomPuzzle() : std::nullopt;
}

void PrizeGrantRules::MarkPuzzleBadge() {
  if (data_) data_->SetBadge(true, DataAPIController::kPuzzleBadge);
}

void PrizeGrantRules::AdvanceTasks(DailyTaskType kind) {
  if (data_) data_->AdvanceDailyTasks(kind, 1, DataAPIController::TaskAdvance::Capping);
}

void PrizeGrantRules::GrantItem(const ItemConfigRecord& row) {
  if (!data_) return;
  // This appends to the controller's own list without looking for the id, so the caller must pass
  // an item not yet owned or it is listed twice. The save below then writes that same list.
  data_->GetInventory().push_back(row.Id());
  data_->AdvanceDailyTasks(DailyTaskType::ItemsObtained, 1, DataAPIController::TaskAdvance::Capping);
  data_->UpdateInventory(data_->GetInventory());
}

void PrizeGrantRules::GrantCoins(int amount) {
  if (data_) data_->AddGold(amount);
}

void PrizeGrantRules::MarkChestClaimed(int chest) {
  if (data_) data_->SetBoxDaily(chest, true);
}
