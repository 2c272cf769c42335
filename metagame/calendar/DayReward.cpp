/*
 * Reads the day's coins and gift from the player data to fill one calendar button, and switches
 * its claimed mark and highlight.
 */
#include "metagame/calendar/DayReward.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/rules/CalendarRules.h"
#include "metagame/screens/LibrarySprite.h"

void DayReward::Setup(bool check) {
  DataAPIController* data = DataAPIController::Instance();
  if (data && index != CalendarRules::kDays) {
    const std::string amount = "x" + std::to_string(data->GetReward(CalendarRules::DayKey(index)));
    engine::Text* label = rewardAmount.get();
    if (label) label->SetText(amount);
    // Day 4 replaces the amount set just above: a chest blanks it, coins keep it.
    if (index == 4) {
      const bool chest = data->GetItemGift(CalendarRules::DayKey(4));
      LibrarySprite::Apply(icon.get(), chest ? "Box" : "Coin");
      if (label) label->SetText(chest ? "" : amount);
    }
  }
  // Outside the data check, so the mark follows check even without player data.
  if (engine::GameObject* mark = claimed.get()) mark->SetActive(check);
}

void DayReward::OnSelect(bool isSelect) {
  if (engine::GameObject* highlight = select.get()) highlight->SetActive(isSelect);
}
