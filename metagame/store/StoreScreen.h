#pragma once
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "gameplay/hud/HudScreen.h"
#include "metagame/screens/BaseScreen.h"

namespace engine {
class GameObject;
class Text;
class WheelSpinner;
}  // namespace engine
class AnimatedButton;
class GroupSelectButton;
class ListController;

// The item store: the coin balance with its add-coins offer, and tabs that switch between the prize
// machine (shown at every opening) and one item list per item type. Every opening rebuilds what it
// shows from the player document. Main thread only.
class StoreScreen : public BaseScreen, public HudScreen {
  ENGINE_COMPONENT(StoreScreen)

 public:
  static constexpr int kOfferCoins = 100;
  static constexpr float kGoldTweenSeconds = 0.5f;

  // --- set in the scene
  engine::Ref<engine::Text> gold;                      // the balance, an integer in decimal
  std::array<engine::Ref<AnimatedButton>, 6> menuBtn;  // the tabs; index 2 gets no action
  engine::Ref<engine::GameObject> wheelPanel;          // hidden at every opening and tab change
  engine::Ref<engine::GameObject> slotMachine;         // the simple slot machine, hidden at every opening
  engine::Ref<engine::GameObject> slotMachine2;        // the prize machine: the content of tab 0
  engine::Ref<AnimatedButton> spinBtn;                 // the wheel's spin button
  engine::Ref<engine::WheelSpinner> wheel;             // the spin wheel on wheelPanel
  engine::Ref<engine::GameObject> lockScreen;          // blocks input while the wheel spins
  engine::Ref<engine::Text> spinPrice;
  engine::Ref<engine::GameObject> reward;  // the offer popup; carries the AnimatedButton that hides it
  engine::Ref<engine::Text> rewardName;
  engine::Ref<AnimatedButton> addCoinBtn;
  engine::Ref<GroupSelectButton> groupSelect;
  engine::Ref<ListController> listController;

  // Once, at creation: binds the tabs (not index 2), the spin button, the popup and the offer, writes
  // the title and runs the base hook.
  void SetScreenName() override;
  // Shows the stored balance at once.
  void GetGold();
  // The opening step (index unused): empties the list, highlights the fifth tab, shows the spin price
  // of the stored level, shows the lobby, shows the prize machine with the other panels hidden and
  // hands the price to the simple slot machine.
  void OnShow(int index);
  // Tab index: 0 or below the prize machine; above 0 the list of that item type (1 ball, 3 board
  // theme, 4 obstacle, 5 hole).
  void MenuSelect(int index);
  // Counts the balance label from the integer it shows to the stored balance in 0.5 s (OutExpo). A
  // label that does not read as an integer counts from the stored balance. A running count goes on.
  void SetGold();
  // The wheel's spin (its panel is never shown in this build): with the spin price of the stored level
  // covered, pays it, counts the label, locks the screen and the button and spins; else the toast
  // "Not enough coin". Nothing happens, and nothing is paid, while the wheel cannot spin (none, not
  // shown, or turning).
  void Spin();
  // The end of a spin, by the piece's label: "Coin" a toast only; "Puzzle" a piece and the popup;
  // "Ball", "Obstacle", "Hole" the popup and the first unowned "Spin" item of that type with the
  // items-obtained tasks (plain form), in one commit, or the toast "You have collected all". Then the
  // button and the screen are unlocked.
  void OnWheelStop(const std::string& label);
  // The add-coins button: shows the popup with "x100".
  void OfferCoins();
  // Bound in the scene: a watched rewarded ad pays 100 coins; without an ads manager nothing happens.
  void WatchAdEarnCoin();
  // Bound in the scene: hides the popup.
  void CloseRewardCoin();

  // The HUD's step once it has shown the store: GetGold, then OnShow(0).
  void Shown() override;

 private:
  // A completed offer ad: 100 coins, the popup hidden, a toast, the label counted.
  void OfferWatched();
};
