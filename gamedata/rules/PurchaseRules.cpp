/*
 * Runs a store purchase in separate steps on the player's owned list, balance, tasks and skin.
 * AddToOwned changes the list in memory and SaveOwned hands it on for storing, so they belong
 * together in that order. Pay checks neither ownership nor balance; the caller asks first.
 */
#include "gamedata/rules/PurchaseRules.h"

#include <algorithm>
#include <vector>

#include "gamedata/player/DailyTaskType.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/tables/ConfigManager.h"
#include "gamedata/tables/ItemTypeConfig.h"
#include "gamedata/tables/ItemTypeConfigRecord.h"

// The item is copied, so the id added and the price paid come from the same record whatever
// happens to the caller's.
PurchaseRules::PurchaseRules(const ItemConfigRecord& item)
    : data_(DataAPIController::Instance()), item_(item) {}

bool PurchaseRules::Owns(const ItemConfigRecord& item) {
  DataAPIController* data = DataAPIController::Instance();
  if (!data) return false;
  const std::vector<int>& owned = data->GetInventory();
  return std::find(owned.begin(), owned.end(), item.Id()) != owned.end();
}

bool PurchaseRules::Affordable(const ItemConfigRecord& item) {
  DataAPIController* data = DataAPIController::Instance();
  return data && data->GetGold() >= item.Price();
}

std::string PurchaseRules::CategoryOf(const ItemConfigRecord& item) {
  ConfigManager* tables = ConfigManager::Instance();
  if (!tables || !tables->itemTypeConfig) return "";
  const ItemTypeConfigRecord* type = tables->itemTypeConfig->GetRecordByKeySearch(item.Type());
  return type ? type->Type() : "";
}

void PurchaseRules::Equip(const ItemConfigRecord& item) {
  if (DataAPIController* data = DataAPIController::Instance()) data->UpdateSkin(CategoryOf(item), item.Name());
}

// False means already owned or no controller. Ownership is read from the live list, so a second
// call adds no duplicate.
bool PurchaseRules::AddToOwned() {
  if (!data_ || Owns(item_)) return false;
  data_->GetInventory().push_back(item_.Id());
  return true;
}

void PurchaseRules::SaveOwned() {
  if (data_) data_->UpdateInventory(data_->GetInventory());
}

void PurchaseRules::Pay() {
  if (data_) data_->AddGold(-item_.Price());
}

void PurchaseRules::AdvanceTasks() {
  if (data_) data_->AdvanceDailyTasks(DailyTaskType::ItemsObtained, 1, DataAPIController::TaskAdvance::Plain);
}
