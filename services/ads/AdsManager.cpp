/*
 * Starts the ad network and its managers, then passes the game's ad requests to them. The static
 * requests look up the instance, test the removal and premium flags where these matter, and hand
 * the caller's actions to a manager, which runs them when the network reports back. Where no
 * manager can take a request, the facade settles the continuation itself, so the game's flow is
 * not left waiting. The settings record and the network reference are shared with the managers.
 */
#include "services/ads/AdsManager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/analytics/GeneralGameEventTracker.h"
#include "foundation/helpers/PlayerPrefX.h"
#include "foundation/helpers/ToolUtils.h"
#include "foundation/widgets/ToastUIScript.h"
#include "sdk/ads/AdNetwork.h"
#include "services/ads/BannerAdManager.h"
#include "services/ads/InterstitialAdManager.h"
#include "services/ads/RewardedAdManager.h"
#include "services/ads/WaitLoadingAdsScreen.h"
#include "services/config/RemoteConfig.h"

using OstrevEventTracker::GeneralGameEventTracker;

namespace {

// Runs first, then second.
std::function<void()> Then(std::function<void()> first, std::function<void()> second) {
  // Both actions are moved into the closure, so it can outlive the caller's own copies; either may
  // be empty.
  return [first = std::move(first), second = std::move(second)] {
    if (first) first();
    if (second) second();
  };
}

}  // namespace

// The order matters: the settings come before the managers that consult them, the network before
// the managers that subscribe to it, and the stored flags before the choice of managers to create.
void AdsManager::Initial() {
  AdsConfig.UpdateAdConfigData(RemoteConfig::GetInstance().configData);
  auto* network = engine().CreateObject("AdNetwork", gameObject())->AddComponent<sdk::AdNetwork>();
  network_ = network->ref<sdk::AdNetwork>();
  network->Init(ADS_APP_KEY, networkSettings);
  // The listener captures nothing, so it does not depend on this facade's lifetime.
  network->impression.AddListener(
      [](const sdk::ImpressionData& data) { GeneralGameEventTracker::LogImpressionSuccessEvent(&data); });

  IsRemoveAds = PlayerPrefX::GetBool(IS_PURCHASED_REMOVE_ADS);
  HasPremium = PlayerPrefX::GetBool(HAS_PREMIUM_MEMBERSHIP);

  // With ads removed these two managers stay null, and the requests below test for that. A premium
  // player gets both, but no banner is requested at start-up.
  if (!IsRemoveAds) {
    interstitialAdManager = std::make_shared<InterstitialAdManager>(AdsConfig, network_);
    // Subscribing before the load keeps events of this first load from being missed.
    interstitialAdManager->InitAdCallback();
    interstitialAdManager->LoadInterstitial();
    bannerAdManager = std::make_shared<BannerAdManager>(AdsConfig, network_);
    // Set before the first load, because the manager's MayShow() reads IsRemoveAds through it.
    bannerAdManager->adsManager = ref<AdsManager>();
    bannerAdManager->InitAdCallback();
    if (!HasPremium) bannerAdManager->LoadAndShowBanner();
  }
  rewardedAdManager = std::make_shared<RewardedAdManager>(AdsConfig, network_);
  rewardedAdManager->InitAdCallback();
}

void AdsManager::UpdateConfigData(const ConfigData& configData) { AdsConfig.UpdateAdConfigData(configData); }

void AdsManager::OnApplicationPause(bool paused) {
  // The reference is empty before start-up and on a later copy, so a pause is then ignored.
  if (sdk::AdNetwork* n = network_.get()) n->SetPaused(paused);
}

// ---------------------------------------------------------------- interstitials

void AdsManager::ShowInterstitial(std::function<void()> callbackAfterShowInter, bool shouldInvokeCallbackWhenNoAds,
                                  AdsSource adsSource) {
  // Logged ahead of the tests, so a request is counted even when no ad can follow.
  GeneralGameEventTracker::LogInterClickToShow(adsSource);
  AdsManager* self = Instance();
  if (self && !self->IsRemoveAds && !self->HasPremium && self->interstitialAdManager.get()) {
    self->interstitialAdManager->ShowInterstitial(std::move(callbackAfterShowInter), shouldInvokeCallbackWhenNoAds,
                                                  adsSource);
    return;
  }
  if (shouldInvokeCallbackWhenNoAds && callbackAfterShowInter) callbackAfterShowInter();
}

// Mirrors the gate in InterstitialAdManager::TryShow() but requests no load, logs nothing and
// stores no time. A true result can still be followed by a refusal for low frame rate.
bool AdsManager::CanShowInterstitial() const {
  if (IsRemoveAds || HasPremium || !interstitialAdManager.get() || !AdsConfig.EnableInter) return false;
  // IsRemoveAds was copied at start-up; reading the preference again also catches a purchase
  // stored since then.
  if (PlayerPrefX::GetBool(IS_PURCHASED_REMOVE_ADS)) return false;
  // The limit itself is too early: with a period of 60, 60 elapsed seconds refuse and 61 pass.
  if (InterstitialAdManager::SecondsSinceLastShow() <= AdsConfig.InterPeriod) return false;
  const sdk::AdNetwork* n = network_.get();
  return n && n->IsInterstitialReady();
}

// ---------------------------------------------------------------- rewarded videos

const std::function<void()>& AdsManager::DefaultSkip() {
  static const std::function<void()> action = [] { engine::Log::Info("Ostlog: Reward Skip!"); };
  return action;
}

const std::function<void()>& AdsManager::ToastNotAvailable() {
  static const std::function<void()> action = [] {
    // The connection is tested when the toast runs, not when the action is created, so the text
    // fits that moment.
    ToastUIScript::ShowToast(ToolUtils::IsInternetAvailable() ? STR_ADS_NO_AVAILABLE : STR_INTERNET_NO_AVAILABLE);
  };
  return action;
}

void AdsManager::ShowRewarded(std::function<void()> completed, std::function<void()> skipped,
                              std::function<void()> notAvailable, AdsType adsType, AdsSource adsSource,
                              bool isShowLoadingAdsScreen) {
  // Replaced before the wrapping below, since a wrapped action is no longer empty and would miss
  // the default.
  if (!skipped) skipped = DefaultSkip();
  if (!notAvailable) notAvailable = DefaultSkip();
  AdsManager* self = Instance();
  if (isShowLoadingAdsScreen && self) {
    if (WaitLoadingAdsScreen* overlay = self->waitLoadingAdsScreen.get()) {
      overlay->Show();
      // The overlay is held weakly: an action may run after a scene load or the overlay's end.
      std::function<void()> close = [overlay = self->waitLoadingAdsScreen] {
        if (WaitLoadingAdsScreen* screen = overlay.get()) screen->Close();
      };
      // Each outcome closes the overlay after the caller's action, whichever of the three the
      // manager runs.
      completed = Then(std::move(completed), close);
      skipped = Then(std::move(skipped), close);
      notAvailable = Then(std::move(notAvailable), close);
    }
  }
  GeneralGameEventTracker::LogRewardClickToShow(adsType, adsSource);
  if (self && self->rewardedAdManager.get()) {
    // The manager may be replaced by nothing while the video plays; it holds its own actions.
    std::shared_ptr<RewardedAdManager> manager = self->rewardedAdManager;
    // With the overlay in use, an unavailable video runs the caller's action, then the close, then
    // the toast.
    manager->ShowRewarded(std::move(completed), std::move(skipped), Then(std::move(notAvailable), ToastNotAvailable()),
                          adsType, adsSource);
    return;
  }
  // Without a manager the caller's action and any overlay close still run, but no toast follows.
  if (notAvailable) notAvailable();
}

// ---------------------------------------------------------------- banner

void AdsManager::RemoveAds() {
  AdsManager* self = Instance();
  if (!self) return;
  // Set even when there is no banner to destroy, so later interstitial and banner requests stop at
  // the flag.
  self->IsRemoveAds = true;
  if (self->bannerAdManager.get())
    if (sdk::AdNetwork* n = self->network_.get()) n->DestroyBanner();
}

void AdsManager::LoadAndShowBanner() {
  AdsManager* self = Instance();
  if (!self || self->IsRemoveAds || self->HasPremium) return;
  BannerAdManager* banner = self->bannerAdManager.get();
  // IsBannerLoaded() stays true after the first load, so the network is asked only until then.
  if (banner && !banner->IsBannerLoaded()) banner->LoadAndShowBanner();
}

void AdsManager::DisplayBanner() {
  AdsManager* self = Instance();
  if (!self || self->IsRemoveAds || self->HasPremium) return;
  BannerAdManager* banner = self->bannerAdManager.get();
  if (banner && banner->IsBannerLoaded()) banner->DisplayBanner();
}

// The removal and premium flags are not tested, so a banner already on screen can be hidden after
// either one changes.
void AdsManager::HideBanner() {
  AdsManager* self = Instance();
  if (!self || !self->bannerAdManager.get()) return;
  if (sdk::AdNetwork* n = self->network_.get()) n->HideBanner();
}

engine::Routine AdsManager::IECheckHideBannerEvery1Sec() {
  HideBanner();
  // Tested once: a flag that changes later does not end the loop, which goes on until the routine
  // is stopped.
  if (!IsRemoveAds && !HasPremium && AdsConfig.EnableBanner) {
    for (;;) {
      co_await engine::WaitSeconds{1.0f};
      HideBanner();
    }
  }
  co_await engine::NextFrame{};
}
