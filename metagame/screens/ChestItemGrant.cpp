/*
 * Adds the row's id to the controller's inventory, then shows the icon, advances the tasks and
 * saves the list, in that order.
 */
#include "metagame/screens/ChestItemGrant.h"

#include "gamedata/player/DataAPIController.h"
#include "gamedata/tables/ItemConfigRecord.h"
#include "metagame/screens/LibrarySprite.h"

void ChestItemGrant::Grant(const ItemConfigRecord& row, engine::Image* icon) {
  DataAPIController* data = DataAPIController::Instance();
  // Returning here also leaves the icon unchanged.
  if (!data) return;
  data->GetInventory().push_back(row.Id());
  LibrarySprite::Apply(icon, row.Name());
  data->AdvanceDailyTasks(DailyTaskType::ItemsObtained, 1, DataAPIController::TaskAdvance::Capping);
  data->UpdateInventory(data->GetInventory());
}
