/*
 * Runs a paid slot machine turn in two halves. Buy checks the balance, takes the price and starts
 * the animation, and a delayed call to Reward ends the run and opens the reward panel. The buy
 * button stays locked between the two, which keeps taps from starting a second run.
 */
#include "metagame/store/SlotMachineDA.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/helpers/ToolUtils.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/ToastUIScript.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "metagame/store/StoreScreen.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* object = o.get()) object->SetActive(on);
}

}  // namespace

void SlotMachineDA::Awake() {
  if (auto* found = gameObject()->GetComponent<engine::Animator>()) animator_ = found->ref<engine::Animator>();
  if (AnimatedButton* button = buyBtn.get()) {
    engine::Ref<SlotMachineDA> self = ref<SlotMachineDA>();
    button->onClick().AddListener([self] {
      if (SlotMachineDA* machine = self.get()) machine->Buy();
    });
  }
}

void SlotMachineDA::Setup(int32_t price) {
  // Buy charges this kept value, so the price shown and the price paid stay the same until the
  // next Setup.
  priceValue = price;
  if (engine::Text* text = priceText.get()) text->SetText(std::to_string(price));
}

void SlotMachineDA::Buy() {
  DataAPIController* data = DataAPIController::Instance();
  DataModel* model = data ? data->model() : nullptr;
  const int* stored = model ? model->ReadData<int>(DataPath::GOLD) : nullptr;
  // A missing controller, model or stored balance ends in the same toast as too few coins. A
  // balance equal to the price is enough.
  if (!stored || *stored < priceValue) {
    ToastUIScript::ShowToast("Not Enough Coin");
    return;
  }
  SetActive(bg, true);
  if (engine::Animator* a = animator_.get()) a->SetTrigger("Buy");
  if (AnimatedButton* button = buyBtn.get()) button->interactable = false;
  // Paid before SetGold, which counts towards the stored balance: 500 coins at a price of 200 make
  // the label run to 300.
  data->AddGold(-priceValue);
  if (StoreScreen* store = storeScreen.get()) store->SetGold();
  engine::Ref<SlotMachineDA> self = ref<SlotMachineDA>();
  // The Ref is resolved when the delay ends, so Reward is skipped if the machine no longer exists.
  ToolUtils::DelayFunction(this, [self] {
    if (SlotMachineDA* machine = self.get()) machine->Reward();
  }, kRunSeconds);
}

void SlotMachineDA::Reward() {
  SetActive(bg, false);
  if (engine::Animator* a = animator_.get()) a->SetTrigger("Claim");
  if (AnimatedButton* button = buyBtn.get()) button->interactable = true;
  SetActive(rewardPanel, true);
  SetActive(rewardObj, true);
}
