/*
 * Prices a prize machine play and turns a draw into a prize. The static queries look the
 * controller up at each call and change nothing; only Pay writes, inside the object's commit. Pay
 * does not test the balance, so Affordable has to be asked first.
 */
#include "gamedata/rules/PrizeMachineRules.h"

#include <string_view>

#include "gamedata/player/DataAPIController.h"
#include "gamedata/rules/ChestPrizeRules.h"
#include "gamedata/rules/SpinPrice.h"
#include "gamedata/rules/SpinPrizeRules.h"
#include "gamedata/tables/ConfigManager.h"
#include "gamedata/tables/ItemConfig.h"
#include "gamedata/tables/ItemConfigRecord.h"

namespace {
constexpr float kCoinFactor = 4.0f;
constexpr const char* kSpinMethod = "Spin";

// Without a controller the level counts as 0, which prices a play at 100 and a coin prize at 0.
int StoredLevel() {
  DataAPIController* data = DataAPIController::Instance();
  return data ? data->GetCurrentLevel() : 0;
}
}  // namespace

PrizeMachineRules::PrizeMachineRules() : data_(DataAPIController::Instance()) {}

int PrizeMachineRules::Price() { return SpinPrice::ComputeSpinPrice(StoredLevel()); }

bool PrizeMachineRules::Affordable(int price) {
  DataAPIController* data = DataAPIController::Instance();
  return data && data->GetGold() >= price;
}

// At stored level 7 this is log2(8) x 10 x 4 = 120 coins.
int PrizeMachineRules::PrizeCoins() { return SpinPrice::LevelCoins(StoredLevel(), kCoinFactor); }

PrizeMachineRules::Prize PrizeMachineRules::PrizeFor(float value) {
  const std::string_view key = SpinPrizeRules::KeyFor(value);
  if (key == "Puzzle") return {Kind::Piece, nullptr};
  const int type = SpinPrizeRules::ItemTypeOf(key);
  DataAPIController* data = DataAPIController::Instance();
  // Type 0 marks a key that stands for no item, and the default prize is coins.
  if (type == 0 || !data) return {};
  ConfigManager* config = ConfigManager::Instance();
  const ItemConfigRecord* row = ChestPrizeRules::FirstUnowned(
      config ? config->itemConfig.get() : nullptr, data->GetInventory(),
      [type](const ItemConfigRecord& r) { return r.Type() == type && r.Method() == kSpinMethod; });
  return row ? Prize{Kind::Item, row} : Prize{};
}

void PrizeMachineRules::Pay(int price) {
  if (data_) data_->AddGold(-price);
}
