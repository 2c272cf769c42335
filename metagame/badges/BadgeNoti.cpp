/*
 * Switches badge dots on and off from the player data and the item table. Start computes the dots
 * once; after that, events of the player data drive the store, task and puzzle dots, while a timer
 * in Update rechecks the gift dot. The listener ids taken in Initial are kept so that OnDestroy
 * can unsubscribe.
 */
#include "metagame/badges/BadgeNoti.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "gamedata/rules/SpinPrice.h"
#include "gamedata/tables/ConfigManager.h"
#include "gamedata/tables/ItemConfig.h"
#include "gamedata/tables/ItemTypeId.h"

namespace {

// The last day of the cycle whose reward the dot points at (the calendar shows seven days).
constexpr int kLastRewardDay = 6;

}  // namespace

void BadgeNoti::Show(const engine::Ref<engine::GameObject>& dot, bool on) {
  if (engine::GameObject* o = dot.get()) o->SetActive(on);
}

void BadgeNoti::ShowHud(int index, bool on) const {
  // Only the upper bound is checked, as callers pass the constants 0 to 3; with three dots in the
  // scene list, index 3 is skipped.
  if (index < static_cast<int>(badgeNoti.size())) Show(badgeNoti[index], on);
}

void BadgeNoti::Initial() {
  engine::Ref<BadgeNoti> self = ref<BadgeNoti>();
  // The events are static and not tied to this object's life, hence the kept id and the Ref in the
  // lambda.
  goldListener_ = DataAPIController::onGoldSaved.AddListener([self](int balance) {
    if (BadgeNoti* badges = self.get()) badges->BadgeStore(balance);
  });
  taskListener_ = DataAPIController::onTaskGoalReached.AddListener([self] {
    if (BadgeNoti* badges = self.get()) badges->BadgeTask(true);
  });
  badgeListener_ = DataAPIController::onBadgeSaved.AddListener([self](int index) {
    // The event reports whichever badge flag was saved; the other indexes don't affect the puzzle
    // dot.
    if (BadgeNoti* badges = self.get(); badges && index == DataAPIController::kPuzzleBadge) badges->BadgeArchive();
  });
}

void BadgeNoti::OnDestroy() {
  DataAPIController::onGoldSaved.RemoveListener(goldListener_);
  DataAPIController::onTaskGoalReached.RemoveListener(taskListener_);
  DataAPIController::onBadgeSaved.RemoveListener(badgeListener_);
}

void BadgeNoti::Start() {
  CountDay();
  DataAPIController* data = DataAPIController::Instance();
  DataModel* model = data ? data->model() : nullptr;
  const int* gold = model ? model->ReadData<int>(DataPath::GOLD) : nullptr;
  BadgeStore(gold ? *gold : 0);
  BadgeTask();
  BadgeGift();
  BadgeArchive();
}

void BadgeNoti::Update() {
  if (countTime < 0) {
    // Adding instead of assigning keeps the overshoot: -0.02 becomes 59.98, so late frames don't
    // stretch the interval.
    countTime += kGiftRefreshSeconds;
    BadgeGift();
  } else {
    countTime -= engine().time().deltaTime();
  }
}

void BadgeNoti::BadgeStore(int coin) {
  DataAPIController* data = DataAPIController::Instance();
  DataModel* model = data ? data->model() : nullptr;
  ConfigManager* tables = ConfigManager::Instance();
  // Without player data or the item table the dots keep their present state.
  if (!model || !tables || !tables->itemConfig) return;
  const int* level = model->ReadData<int>(DataPath::CURRENTLEVEL);
  const std::vector<int>* owned = model->ReadData<std::vector<int>>(DataPath::ITEM_IN_BAG);
  const int price = SpinPrice::ComputeSpinPrice(level ? *level : 0);

  // Unowned items sold for coins, cheapest first; a stable sort keeps ties in table order.
  std::vector<const ItemConfigRecord*> candidates;
  for (const ItemConfigRecord& row : tables->itemConfig->GetAllRecord()) {
    if (row.Method() != "Coin") continue;
    // When no owned list is stored, every coin item counts as unowned.
    if (owned && std::find(owned->begin(), owned->end(), row.Id()) != owned->end()) continue;
    candidates.push_back(&row);
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const ItemConfigRecord* a, const ItemConfigRecord* b) { return a->Price() < b->Price(); });

  // The list is sorted, so front() is the cheapest item, and the empty test must come before it.
  // With a spin price of 300, a cheapest item at 200 and 250 coins, the store dot is on and the
  // spin dot off.
  ShowHud(kStore, coin >= price || (!candidates.empty() && coin >= candidates.front()->Price()));
  Show(badgeSpin, coin >= price);
  auto typeDot = [&](const engine::Ref<engine::GameObject>& dot, ItemTypeId type) {
    // Relies on the sort by price above: the first row of a type is also that type's cheapest.
    auto cheapest = std::find_if(candidates.begin(), candidates.end(), [type](const ItemConfigRecord* row) {
      return row->Type() == static_cast<int>(type);
    });
    // A type with nothing left to buy for coins turns its dot off.
    Show(dot, cheapest != candidates.end() && coin >= (*cheapest)->Price());
  };
  typeDot(badgeBall, ItemTypeId::Ball);
  typeDot(badgeObs, ItemTypeId::Obstacle);
  typeDot(badgeTrap, ItemTypeId::Hole);
  typeDot(badgeTheme, ItemTypeId::Map);
}

void BadgeNoti::BadgeTask() {
  DataAPIController* data = DataAPIController::Instance();
  if (!data) return;
  const int p = data->GetProgressDaily();
  // Each chest needs both its threshold reached and its box unclaimed: at progress 65 with box 1
  // claimed and box 2 not, the dot is on.
  const bool chestWaiting = (p >= 20 && !data->GetBoxDaily(1)) || (p >= 60 && !data->GetBoxDaily(2)) ||
                            (p >= 100 && !data->GetBoxDaily(3));
  ShowHud(kTask, chestWaiting || data->CountTask() > 0);
}

void BadgeNoti::BadgeTask(bool input) { ShowHud(kTask, input); }

void BadgeNoti::BadgeGift() {
  DataAPIController* data = DataAPIController::Instance();
  if (!data) return;
  CountDay();
  // The reset works on the day member, so the day is counted before it, and again after it because
  // a restart changes the count.
  ResetDailyReward();
  CountDay();
  if (day > kLastRewardDay) return;
  // day starts at 0 but the keys at 1, so day 2 looks up "Day3".
  ShowHud(kGift, !data->GetDailyReward("Day" + std::to_string(day + 1)));
}

void BadgeNoti::BadgeArchive() {
  if (DataAPIController* data = DataAPIController::Instance()) ShowHud(kArchive, data->GetBadge(DataAPIController::kPuzzleBadge));
}

void BadgeNoti::CountDay() {
  if (DataAPIController* data = DataAPIController::Instance()) day = data->CountCycleDay();
}

void BadgeNoti::ResetDailyReward() {
  if (DataAPIController* data = DataAPIController::Instance()) data->ResetDailyReward(day);
}
