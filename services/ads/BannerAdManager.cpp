/*
 * Passes banner requests to the ad network and turns its banner events into analytics and log
 * lines. Requests go through MayShow(), while destroying is not gated. The first loaded event sets
 * the flag by which the facade chooses between requesting a banner and displaying it.
 */
#include "services/ads/BannerAdManager.h"

#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "foundation/analytics/GeneralGameEventTracker.h"
#include "sdk/ads/AdNetwork.h"
#include "services/ads/WeakListener.h"

using OstrevEventTracker::GeneralGameEventTracker;

// The settings are kept by reference, so the record must outlive this manager; remote updates are
// seen without a copy.
BannerAdManager::BannerAdManager(AdsManager::AdsConfigs& configs, engine::Ref<sdk::AdNetwork> network)
    : adsConfigs(configs), network_(std::move(network)) {}

// Kept apart from the constructor because weak_from_this() yields an empty pointer until a
// shared_ptr owns the object.
void BannerAdManager::InitAdCallback() {
  sdk::AdNetwork* network = network_.get();
  if (!network) return;
  const std::weak_ptr<BannerAdManager> weak = weak_from_this();
  auto on = [&weak](auto handler) { return WeakListener(weak, handler); };
  network->bannerLoaded.AddListener(on(&BannerAdManager::OnLoaded));
  network->bannerLoadFailed.AddListener(on(&BannerAdManager::OnLoadFailed));
  network->bannerClicked.AddListener(on(&BannerAdManager::OnClicked));
  network->bannerScreenPresented.AddListener(on(&BannerAdManager::OnScreenPresented));
  network->bannerScreenDismissed.AddListener(on(&BannerAdManager::OnScreenDismissed));
  network->bannerLeftApplication.AddListener(on(&BannerAdManager::OnLeftApplication));
}

// An absent facade counts as ads kept, leaving EnableBanner to decide. Premium is not tested here;
// the facade does that before it calls.
bool BannerAdManager::MayShow() const {
  const AdsManager* facade = adsManager.get();
  return (!facade || !facade->IsRemoveAds) && adsConfigs.EnableBanner;
}

void BannerAdManager::LoadAndShowBanner() {
  if (!MayShow()) return;
  if (sdk::AdNetwork* network = network_.get()) network->LoadBanner();
}

void BannerAdManager::DisplayBanner() {
  if (!MayShow()) return;
  if (sdk::AdNetwork* network = network_.get()) network->DisplayBanner();
}

void BannerAdManager::DestroyAllBanner() {
  if (sdk::AdNetwork* network = network_.get()) network->DestroyBanner();
}

void BannerAdManager::OnLoaded() {
  // From here on the facade's LoadAndShowBanner() stops asking and its DisplayBanner() begins to
  // pass.
  isBannerLoaded = true;
  GeneralGameEventTracker::LogBannerShow();
  engine::Log::Error("ostlog: BannerAdLoadedEvent");
}

// The loaded flag is left as it was, so after a failed first load the facade can request the
// banner again.
void BannerAdManager::OnLoadFailed(const sdk::AdError& error) {
  GeneralGameEventTracker::LogBannerShowFail(std::to_string(error.code));
  engine::Log::Error("ostlog: BannerAdLoadFailedEvent " + error.description);
}

void BannerAdManager::OnClicked() {
  GeneralGameEventTracker::LogBannerClick();
  engine::Log::Error("ostlog: BannerAdClickedEvent");
}

void BannerAdManager::OnScreenPresented() { engine::Log::Error("ostlog: BannerAdScreenPresentedEvent"); }

void BannerAdManager::OnScreenDismissed() { engine::Log::Error("ostlog: BannerAdScreenDismissedEvent"); }

void BannerAdManager::OnLeftApplication() { engine::Log::Error("ostlog: BannerAdLeftApplicationEvent"); }
