#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine
class AnimatedButton;
class StoreScreen;

// The simple slot machine's panel in the store, which this build keeps hidden: a paid run that plays
// the machine's "Buy" animation for 2 s and then shows its reward panel; it grants nothing and reports
// nothing. Main thread only.
class SlotMachineDA : public engine::Component {
  ENGINE_COMPONENT(SlotMachineDA)

 public:
  static constexpr float kRunSeconds = 2;

  // --- set in the scene
  engine::Ref<engine::GameObject> bg;  // the overlay shown while the machine runs
  engine::Ref<AnimatedButton> buyBtn;
  engine::Ref<engine::GameObject> rewardPanel;
  engine::Ref<engine::GameObject> rewardObj;
  engine::Ref<engine::Text> priceText;
  engine::Ref<StoreScreen> storeScreen;
  int32_t priceValue = 0;

  // Keeps the price of one run and shows it in decimal. The store calls it at every opening.
  void Setup(int32_t price);
  // With the stored balance covering the price: shows the overlay, fires "Buy", locks the button, pays,
  // counts the store's label and calls Reward 2 s of game time later (dropped with this component's
  // object). Else the toast "Not Enough Coin".
  void Buy();
  // Hides the overlay, fires "Claim", unlocks the button, shows the reward panel and the reward.
  void Reward();

 protected:
  // Finds the animator on its own object and binds the buy button.
  void Awake() override;

 private:
  engine::Ref<engine::Animator> animator_;
};
