#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/analytics/AdsSource.h"
#include "foundation/analytics/AdsType.h"
#include "services/ads/AdsManager.h"

namespace sdk {
class AdNetwork;
struct AdError;
}  // namespace sdk

// Rewarded videos: the gate, the ad network's rewarded events and the reward check after a close.
// Owned by the ads facade, which shares its settings record with it (only EnableReward is read here).
// Main thread only.
class RewardedAdManager : public std::enable_shared_from_this<RewardedAdManager> {
 public:
  using AdsType = OstrevEventTracker::AdsType;
  using AdsSource = OstrevEventTracker::AdsSource;

  static constexpr float kCheckSeconds = 0.1f;  // real time between looks at the reward flag
  static constexpr int kChecks = 20;            // so a reward counts up to 2 s after the close

  RewardedAdManager(AdsManager::AdsConfigs& adsConfigs, engine::Ref<sdk::AdNetwork> network);

  // The actions of the video on screen; cleared once one of them has run.
  std::function<void()> OnRewardComplete;
  std::function<void()> OnRewardSkip;

  // Subscribes to the network's rewarded events: opened, clicked, closed, rewarded, show failed.
  // The subscriptions end with this manager.
  void InitAdCallback();
  // The gate: with rewards enabled, the network reachable and a video ready, the video is shown and
  // its outcome comes from the network's events; otherwise "rewarded_show_fail" (when enabled) and
  // the not-available action runs now.
  void ShowRewarded(std::function<void()> CallbackRewardedAdCompleted,
                    std::function<void()> CallbackRewardedAdSkipped,
                    std::function<void()> CallbackRewardedNotAvailable, AdsType adsType, AdsSource adsSource);
  // Stores now under "last_show_inter_key", runs and clears the completed action, then sends
  // "rewarded_complete" when isLog.
  void RewardedAdCompleted(bool isLog);
  // Runs and clears the skipped action, then sends "rewarded_skip".
  void RewardedAdSkipped();
  // The reward check started by a close: looks at the reward flag every 0.1 s of real time, 20 times;
  // completes at the first look that finds it set, else skips after the last.
  engine::Routine WaitCheckRewarded();

  // --- the network's events
  void OnOpened();
  void OnClicked(const std::string& placement);
  // Starts the reward check on the facade, only for a video this manager has shown and not yet closed.
  void OnClosed();
  void OnRewarded(const std::string& placement);
  // Sends "rewarded_show_fail" with the code; no action runs and the overlay stays up.
  void OnShowFailed(const sdk::AdError& error);

  bool isRewardAds = false;

 private:
  static engine::Routine CheckRewarded(std::weak_ptr<RewardedAdManager> weak);
  void ClearActions();

  AdsManager::AdsConfigs& adsConfigs;
  AdsType adsType = AdsType::Revive;
  AdsSource adsSource = AdsSource::EndGame;
  bool videoOnScreen_ = false;  // shown and not yet closed or failed
  engine::Ref<sdk::AdNetwork> network_;
};
