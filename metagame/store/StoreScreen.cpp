/*
 * Drives the store screen: its balance label, its tabs, the prize wheel and the add-coins offer.
 * SetScreenName binds the buttons once, and each opening goes through Shown, which writes the
 * balance and then resets the panels. Actions that change the coins store the new balance first
 * and call SetGold afterwards, since the label takes its target from the stored data. A wheel spin
 * is split in two: Spin pays and locks the screen, and OnWheelStop hands out the prize and unlocks
 * it.
 */
#include "metagame/store/StoreScreen.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/WheelSpinner.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/ToastUIScript.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/ProgressCommit.h"
#include "gamedata/rules/ChestPrizeRules.h"
#include "gamedata/rules/SpinPrice.h"
#include "gamedata/tables/ConfigManager.h"
#include "gamedata/tables/ItemConfig.h"
#include "gamedata/tables/ItemConfigRecord.h"
#include "gamedata/tables/ItemTypeId.h"
#include "metagame/store/GroupSelectButton.h"
#include "metagame/store/ListController.h"
#include "metagame/store/SlotMachineDA.h"
#include "services/ads/AdsManager.h"

namespace {

int StoredGold() {
  DataAPIController* data = DataAPIController::Instance();
  return data ? data->GetGold() : 0;
}

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* object = o.get()) object->SetActive(on);
}

}  // namespace

void StoreScreen::SetScreenName() {
  engine::Ref<StoreScreen> self = ref<StoreScreen>();
  // Wraps an action so that it receives a live screen: the Ref is resolved at click time, and a
  // click without a screen is dropped. Unset buttons are skipped.
  auto bind = [&self](AnimatedButton* button, auto action) {
    if (button)
      button->onClick().AddListener([self, action] {
        if (StoreScreen* screen = self.get()) action(*screen);
      });
  };
  for (int i : {0, 1, 3, 4, 5}) bind(menuBtn[i].get(), [i](StoreScreen& s) { s.MenuSelect(i); });
  bind(spinBtn.get(), [](StoreScreen& s) { s.Spin(); });
  if (engine::GameObject* popup = reward.get())
    bind(popup->GetComponent<AnimatedButton>(), [](StoreScreen& s) { s.CloseRewardCoin(); });
  bind(addCoinBtn.get(), [](StoreScreen& s) { s.OfferCoins(); });
  if (engine::Text* title = screenNameText.get()) title->SetText(screenName);
  BaseScreen::SetScreenName();
}

void StoreScreen::GetGold() {
  if (engine::Text* label = gold.get()) label->SetText(std::to_string(StoredGold()));
}

void StoreScreen::OnShow(int /*index*/) {
  if (ListController* list = listController.get()) list->ClearShop();
  if (GroupSelectButton* group = groupSelect.get()) group->SetIndex();
  DataAPIController* data = DataAPIController::Instance();
  // Without player data the price is computed for level 0, so the label still gets a number.
  const int32_t price = SpinPrice::ComputeSpinPrice(data ? data->GetCurrentLevel() : 0);
  if (engine::Text* label = spinPrice.get()) label->SetText(std::to_string(price));
  SetActive(lobbyScreen, true);
  SetActive(wheelPanel, false);
  SetActive(slotMachine, false);
  SetActive(slotMachine2, true);
  // The panel was hidden just above, yet it still receives the price, so its label and the amount
  // it charges match this opening's level.
  if (engine::GameObject* machine = slotMachine.get())
    if (auto* slot = machine->GetComponent<SlotMachineDA>()) slot->Setup(price);
}

void StoreScreen::Shown() {
  // Writes the label as a plain integer, which gives a later SetGold a number to count from.
  GetGold();
  OnShow(0);
}

// A positive tab index is used directly as the item type, so tab 3 lists the records of type 3.
// The tab order and the type numbers therefore have to change together.
void StoreScreen::MenuSelect(int index) {
  if (index <= 0) {
    if (ListController* list = listController.get()) list->ClearShop();
    SetActive(slotMachine2, true);
    SetActive(wheelPanel, false);
    return;
  }
  SetActive(wheelPanel, false);
  SetActive(slotMachine2, false);
  if (ListController* list = listController.get()) list->Setup(ListController::RowsOfType(index));
}

// Animates the label, while GetGold sets it in one step. Call it after the balance has been
// stored.
void StoreScreen::SetGold() {
  engine::Text* label = gold.get();
  if (!label) return;
  const int target = StoredGold();
  const std::string& shown = label->text();
  int32_t from = 0;
  // The whole text must be read as a number. "250" gives 250, while "1,200" stops at the comma, so
  // end falls short of the text's end and the count starts at the target.
  const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), from);
  // Never shown a balance yet (the template's text), or not a number: count from the stored one.
  if (error != std::errc() || end != shown.data() + shown.size()) from = target;

  // The count runs in floating point and shows the nearest integer, an exact half going to even.
  auto value = std::make_shared<float>(static_cast<float>(from));
  // The tween runs on after this function returns. Its two callbacks therefore share ownership of
  // value and reach the label through a Ref, checked at each step in case the label is gone.
  engine::Ref<engine::Text> text = gold;
  engine::Tweens::To<float>(
      label, [value] { return *value; },
      [value, text](float v) {
        *value = v;
        if (engine::Text* t = text.get())
          t->SetText(std::to_string(static_cast<int64_t>(std::nearbyint(static_cast<double>(v)))));
      },
      static_cast<float>(target), kGoldTweenSeconds)
      .SetEase(engine::Ease::OutExpo);
}

void StoreScreen::Spin() {
  DataAPIController* data = DataAPIController::Instance();
  engine::WheelSpinner* spinner = wheel.get();
  // A payment with no spin to follow would be lost and leave the screen locked.
  if (!data || !spinner || !spinner->isActiveAndEnabled() || spinner->spinning()) return;
  // Computed again from the current level, not read back from the label, so the charge does not
  // depend on what is displayed.
  const int32_t price = SpinPrice::ComputeSpinPrice(data->GetCurrentLevel());
  if (data->GetGold() < price) {
    ToastUIScript::ShowToast("Not enough coin");
    return;
  }
  data->AddGold(-price);
  SetGold();
  SetActive(lockScreen, true);
  if (AnimatedButton* button = spinBtn.get()) button->interactable = false;
  engine::Ref<StoreScreen> self = ref<StoreScreen>();
  // Set before the wheel starts, so that the end of this spin finds its handler. The handler
  // unlocks what the two lines above locked.
  spinner->SetOnSpinEnd([self](const engine::WheelSpinner::Piece& piece) {
    if (StoreScreen* screen = self.get()) screen->OnWheelStop(piece.label);
  });
  spinner->Spin();
}

void StoreScreen::OnWheelStop(const std::string& label) {
  DataAPIController* data = DataAPIController::Instance();
  // Labels other than these three map to 0, which below means that no item is drawn.
  const int itemType = label == "Ball"       ? static_cast<int>(ItemTypeId::Ball)
                       : label == "Obstacle" ? static_cast<int>(ItemTypeId::Obstacle)
                       : label == "Hole"     ? static_cast<int>(ItemTypeId::Hole)
                                             : 0;
  if (label == "Coin") {
    ToastUIScript::ShowToast("Good luck have fun");
  } else if (label == "Puzzle" && data) {
    data->RandomPuzzle();  // the popup opens whether or not a piece was left
    if (engine::Text* text = rewardName.get()) text->SetText("Puzzle piece");
    SetActive(reward, true);
  } else if (itemType != 0 && data) {
    SetActive(reward, true);
    ConfigManager* config = ConfigManager::Instance();
    // Type and method must both match: a "Ball" stop skips balls sold for coins and takes the
    // first "Spin" ball the player lacks.
    const ItemConfigRecord* row = ChestPrizeRules::FirstUnowned(
        config ? config->itemConfig.get() : nullptr, data->GetInventory(),
        [itemType](const ItemConfigRecord& r) { return r.Type() == itemType && r.Method() == "Spin"; });
    if (!row) {
      ToastUIScript::ShowToast("You have collected all");
    } else {
      // Lives to the end of this block, so that the task step and the inventory save made within
      // it go into one commit.
      ProgressCommit commit;
      // Appends to the list that GetInventory hands out; UpdateInventory below then saves that
      // same list.
      data->GetInventory().push_back(row->Id());
      if (engine::Text* text = rewardName.get()) text->SetText(row->Name());
      data->AdvanceDailyTasks(DailyTaskType::ItemsObtained, 1, DataAPIController::TaskAdvance::Plain);
      // The task step saves nothing when no task list is stored: the item is saved with it either way.
      data->UpdateInventory(data->GetInventory());
    }
  }
  // Reached for every label, known or not, and without player data too, so a finished spin does
  // not leave the screen locked.
  if (AnimatedButton* button = spinBtn.get()) button->interactable = true;
  SetActive(lockScreen, false);
}

void StoreScreen::OfferCoins() {
  SetActive(reward, true);
  if (engine::Text* text = rewardName.get()) text->SetText("x" + std::to_string(kOfferCoins));
}

void StoreScreen::WatchAdEarnCoin() {
  // The coins are added in the callback, not here, so asking for the ad pays nothing by itself.
  if (!AdsManager::Instance()) return;
  engine::Ref<StoreScreen> self = ref<StoreScreen>();
  AdsManager::ShowRewarded(
      [self] {
        if (StoreScreen* screen = self.get()) screen->OfferWatched();
      },
      nullptr, nullptr, AdsManager::AdsType::Revive, AdsManager::AdsSource::EndGame, true);
}

void StoreScreen::OfferWatched() {
  if (DataAPIController* data = DataAPIController::Instance()) data->AddGold(kOfferCoins);
  SetActive(reward, false);
  // The text spells out the amount, so it has to be changed together with kOfferCoins.
  ToastUIScript::ShowToast("You have earn 100 coin");
  SetGold();
}

void StoreScreen::CloseRewardCoin() { SetActive(reward, false); }
