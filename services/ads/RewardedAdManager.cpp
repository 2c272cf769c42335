/*
 * Carries one rewarded video from request to outcome. ShowRewarded keeps the two outcome actions
 * and asks the network to show; the network's events do the rest. A reward event only raises a
 * flag, and the close starts a polling routine that turns the flag into a completion or a skip, so
 * a reward reported just after the close still counts. Listeners and routine hold weak references,
 * so the manager must already be owned by a shared_ptr when InitAdCallback runs.
 */
#include "services/ads/RewardedAdManager.h"

#include <utility>

#include "foundation/analytics/GeneralGameEventTracker.h"
#include "foundation/helpers/PlayerPrefX.h"
#include "foundation/helpers/ToolUtils.h"
#include "sdk/ads/AdNetwork.h"
#include "services/ads/WeakListener.h"

using OstrevEventTracker::GeneralGameEventTracker;

RewardedAdManager::RewardedAdManager(AdsManager::AdsConfigs& configs, engine::Ref<sdk::AdNetwork> network)
    : adsConfigs(configs), network_(std::move(network)) {}

void RewardedAdManager::InitAdCallback() {
  sdk::AdNetwork* network = network_.get();
  if (!network) return;
  const std::weak_ptr<RewardedAdManager> weak = weak_from_this();
  auto on = [&weak](auto handler) { return WeakListener(weak, handler); };
  network->rewardedOpened.AddListener(on(&RewardedAdManager::OnOpened));
  network->rewardedClicked.AddListener(on(&RewardedAdManager::OnClicked));
  network->rewardedClosed.AddListener(on(&RewardedAdManager::OnClosed));
  network->rewardedRewarded.AddListener(on(&RewardedAdManager::OnRewarded));
  network->rewardedShowFailed.AddListener(on(&RewardedAdManager::OnShowFailed));
}

void RewardedAdManager::ShowRewarded(std::function<void()> completed, std::function<void()> skipped,
                                     std::function<void()> notAvailable, AdsType type, AdsSource source) {
  // Stored before the gate, so a refused request is logged with its own type and source.
  adsType = type;
  adsSource = source;
  if (adsConfigs.EnableReward) {
    sdk::AdNetwork* network = network_.get();
    if (ToolUtils::IsInternetAvailable() && network && network->IsRewardedVideoAvailable()) {
      OnRewardComplete = std::move(completed);
      OnRewardSkip = std::move(skipped);
      videoOnScreen_ = true;
      network->ShowRewardedVideo();
      // Drops a flag left by an earlier video; otherwise the first look after the close would
      // complete without a new reward.
      isRewardAds = false;
      return;
    }
    GeneralGameEventTracker::LogRewardShowFail(adsType, adsSource, std::nullopt);
  }
  if (notAvailable) notAvailable();
}

void RewardedAdManager::ClearActions() {
  OnRewardComplete = nullptr;
  OnRewardSkip = nullptr;
}

void RewardedAdManager::RewardedAdCompleted(bool isLog) {
  // The interstitial gate reads this same key, so a completed video also restarts the wait for the
  // next interstitial; a skip does not.
  PlayerPrefX::SetLong(AdsManager::LAST_TIME_SHOW_INTER_ADS_KEY, ToolUtils::GetCurrentUnixTimestampSeconds());
  // Moved out before the clear and the call, so an action that requests another video keeps the
  // new actions.
  std::function<void()> action = std::move(OnRewardComplete);
  ClearActions();
  if (action) action();
  if (isLog) GeneralGameEventTracker::LogRewardComplete(adsType, adsSource);
}

void RewardedAdManager::RewardedAdSkipped() {
  std::function<void()> action = std::move(OnRewardSkip);
  ClearActions();
  if (action) action();
  GeneralGameEventTracker::LogRewardSkip(adsType, adsSource);
}

engine::Routine RewardedAdManager::WaitCheckRewarded() { return CheckRewarded(weak_from_this()); }

engine::Routine RewardedAdManager::CheckRewarded(std::weak_ptr<RewardedAdManager> weak) {
  for (int count = 0;;) {
    co_await engine::WaitRealSeconds{kCheckSeconds};
    // Locked anew after each wait and released before the next, so the routine does not keep the
    // manager alive. A flag raised 0.35 s after the close is seen by the fourth look.
    std::shared_ptr<RewardedAdManager> self = weak.lock();
    if (!self) co_return;
    if (self->isRewardAds) {
      self->RewardedAdCompleted(true);
      co_return;
    }
    if (++count >= kChecks) {
      self->RewardedAdSkipped();
      co_return;
    }
  }
}

void RewardedAdManager::OnOpened() { GeneralGameEventTracker::LogRewardShow(adsType, adsSource); }

void RewardedAdManager::OnClicked(const std::string&) { GeneralGameEventTracker::LogRewardClick(adsType, adsSource); }

void RewardedAdManager::OnClosed() {
  // A close with no video of ours on screen (a repeated event) must not pay or report twice.
  if (!videoOnScreen_) return;
  videoOnScreen_ = false;
  if (AdsManager* facade = AdsManager::Instance()) facade->StartRoutine(WaitCheckRewarded());
}

void RewardedAdManager::OnRewarded(const std::string&) { isRewardAds = true; }

void RewardedAdManager::OnShowFailed(const sdk::AdError& error) {
  // A close that follows a failure then starts no check.
  videoOnScreen_ = false;
  ClearActions();
  GeneralGameEventTracker::LogRewardShowFail(adsType, adsSource, std::to_string(error.code));
}
