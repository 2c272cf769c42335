#pragma once
#include <cstdint>

#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiEvent.h"
#include "foundation/helpers/Singleton.h"

// A coin wallet of its own in the preference integer "TOTAL_COIN_KEY", apart from the player
// document's balance; nothing in the game's flows uses it. The balance has no lower bound and stops
// at the 32-bit limits instead of wrapping. The shown balance follows it through a count tween that
// raises OnCoinUpdate at every step. The first instance survives scene loads. Main thread only.
class CoinManager : public Singleton<CoinManager> {
  ENGINE_COMPONENT(CoinManager)

 public:
  static constexpr const char* TOTAL_COIN_KEY = "TOTAL_COIN_KEY";

  float animateCoinTime = 1.5f;  // seconds of the count tween

  // Raised with the shown balance; listeners are kept until removed.
  static inline engine::UiEvent<int> OnCoinUpdate;

  int TotalCoin() const { return totalCoin_; }
  // The balance as shown now.
  int TotalCoinUI() const { return totalCoinUI_; }

  // Both balances from the preference (0 when absent).
  void Load();
  // Stores the balance under TOTAL_COIN_KEY.
  void Save();
  // Raises OnCoinUpdate with the balance when anyone listens.
  void RaiseEvent();
  // Adds a signed amount, stores it, counts the shown balance and plays the AddCoin sound.
  void AddCoin(int amount);
  // With the balance at least amount: takes it, stores it, counts and plays the SubtractCoin sound,
  // true. Else false and nothing changes.
  bool SubtractCoin(int amount);
  // Kills a running count where it stands, then counts the shown balance from where it is to the
  // balance over animateCoinTime (the default ease), raising OnCoinUpdate at every step.
  void UpdateTotalCoinUI();

 protected:
  // The singleton's step, then the first instance loads the balance.
  void Awake() override;

 private:
  void Change(int64_t amount);

  engine::PlayState<int32_t> totalCoin_;
  engine::PlayState<int32_t> totalCoinUI_;
  engine::PlayState<engine::TweenHandle> coinTween_;
};
