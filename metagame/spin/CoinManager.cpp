/*
 * Keeps two numbers: the real balance, which changes and is stored at once, and the shown one,
 * which a tween brings up to it. AddCoin and SubtractCoin both go through Change, so clamping,
 * saving and counting happen in one place. OnCoinUpdate carries the shown balance during a count,
 * but RaiseEvent sends the real one.
 */
#include "metagame/spin/CoinManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/prefs/Preferences.h"
#include "engine/tween/Tweens.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/SoundFX.h"

namespace {

int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

void CoinManager::Awake() {
  Singleton::Awake();
  // A duplicate instance does not load.
  if (IsInstance()) Load();
}

void CoinManager::Load() {
  totalCoin_ = engine::Preferences::Current().GetInt(TOTAL_COIN_KEY, 0);
  // The shown balance jumps straight to the loaded one, without a count.
  totalCoinUI_ = static_cast<int32_t>(totalCoin_);
}

void CoinManager::Save() { engine::Preferences::Current().SetInt(TOTAL_COIN_KEY, totalCoin_); }

void CoinManager::RaiseEvent() {
  if (OnCoinUpdate.listenerCount() > 0) OnCoinUpdate.Invoke(totalCoin_);
}

void CoinManager::Change(int64_t amount) {
  // Added in 64 bits and then clamped, so 2147483647 plus 1 stays 2147483647.
  totalCoin_ = Saturated(static_cast<int64_t>(totalCoin_) + amount);
  Save();
  UpdateTotalCoinUI();
}

void CoinManager::AddCoin(int amount) {
  Change(amount);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneHit(SoundFX::AddCoin);
}

bool CoinManager::SubtractCoin(int amount) {
  if (totalCoin_ < amount) return false;
  // Widened before the sign changes, because the negative of the lowest int does not fit in an
  // int.
  Change(-static_cast<int64_t>(amount));
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneHit(SoundFX::SubtractCoin);
  return true;
}

void CoinManager::UpdateTotalCoinUI() {
  // Otherwise two tweens would write the shown balance in turn.
  coinTween_.Kill();
  // The count runs on a 0-to-1 progress in whole 64-bit steps: a float could not hold every balance.
  const int64_t from = totalCoinUI_, to = totalCoin_;
  engine::Ref<CoinManager> self = ref<CoinManager>();
  // Shared by the getter and setter, which outlive this call.
  auto progress = std::make_shared<float>(0.0f);
  coinTween_ = engine::Tweens::To<float>(
      this, [progress] { return *progress; },
      [self, progress, from, to](float p) {
        *progress = p;
        CoinManager* wallet = self.get();
        if (!wallet) return;
        // From 100 to 103, progress 0.5 gives 1.5, rounded to 2 and shown as 102; progress 1 gives
        // exactly 103.
        const double step = std::nearbyint(static_cast<double>(to - from) * static_cast<double>(p));
        wallet->totalCoinUI_ = Saturated(from + static_cast<int64_t>(step));
        OnCoinUpdate.Invoke(wallet->totalCoinUI_);
      },
      1.0f, animateCoinTime);
}
