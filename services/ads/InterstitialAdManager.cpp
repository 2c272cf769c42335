/*
 * Takes an interstitial request through its gate and holds the caller's continuation until the ad
 * is over. TryShow() either hands the ad to the network, after which the close or failure event
 * runs the continuation, or refuses, and ShowInterstitial() settles it at once. The source of the
 * latest request is kept, so that the later events are logged under it. Loads are requested at
 * several points to have the next ad ready early.
 */
#include "services/ads/InterstitialAdManager.h"

#include <string>
#include <utility>

#include "engine/prefs/Preferences.h"
#include "foundation/analytics/GeneralGameEventTracker.h"
#include "foundation/clock/UnixStamp.h"
#include "foundation/helpers/PlayerPrefX.h"
#include "foundation/helpers/ToolUtils.h"
#include "sdk/ads/AdNetwork.h"
#include "services/ads/WeakListener.h"

using OstrevEventTracker::AdsFailReason;
using OstrevEventTracker::GeneralGameEventTracker;

InterstitialAdManager::InterstitialAdManager(AdsManager::AdsConfigs& configs, engine::Ref<sdk::AdNetwork> network)
    : adsConfigs(configs), network_(std::move(network)) {}

void InterstitialAdManager::InitAdCallback() {
  sdk::AdNetwork* network = network_.get();
  if (!network) return;
  // The handlers are bound through a weak pointer, so subscribing does not keep this manager
  // alive.
  const std::weak_ptr<InterstitialAdManager> weak = weak_from_this();
  auto on = [&weak](auto handler) { return WeakListener(weak, handler); };
  network->interstitialLoadFailed.AddListener(on(&InterstitialAdManager::OnLoadFailed));
  network->interstitialShowSucceeded.AddListener(on(&InterstitialAdManager::OnShowSucceeded));
  network->interstitialShowFailed.AddListener(on(&InterstitialAdManager::OnShowFailed));
  network->interstitialClicked.AddListener(on(&InterstitialAdManager::OnClicked));
  network->interstitialOpened.AddListener(on(&InterstitialAdManager::OnOpened));
  network->interstitialClosed.AddListener(on(&InterstitialAdManager::OnClosed));
}

bool InterstitialAdManager::IsReady() const {
  sdk::AdNetwork* network = network_.get();
  return network && network->IsInterstitialReady();
}

// Does nothing while an ad is ready, which is why callers can ask freely.
void InterstitialAdManager::LoadInterstitial() {
  if (sdk::AdNetwork* network = network_.get(); network && !network->IsInterstitialReady())
    network->LoadInterstitial();
}

// The member is emptied before the call because the continuation may request another interstitial;
// clearing it afterwards would erase the new one. A second event then finds nothing to run.
void InterstitialAdManager::RunPending() {
  std::function<void()> pending = std::move(callbackEndInter);
  callbackEndInter = nullptr;
  if (pending) pending();
}

void InterstitialAdManager::ShowInterstitial(std::function<void()> callbackAfterShowInter,
                                             bool shouldInvokeCallbackWhenNoAds, AdsSource source) {
  // Both members are set before TryShow(), which logs with the source and may lead to events that
  // need the continuation.
  adsSource = source;
  callbackEndInter = std::move(callbackAfterShowInter);
  if (TryShow()) return;  // the continuation waits for the close or a show failure
  // Dropped here, so that RunPending() below has nothing to run.
  if (!shouldInvokeCallbackWhenNoAds) callbackEndInter = nullptr;
  LoadInterstitial();
  RunPending();
}

// The order of the tests decides what is logged: a refusal by setting, purchase or period is
// silent, while a missing ad or a low frame rate is logged as a failure after the can-show event.
bool InterstitialAdManager::TryShow() {
  if (!adsConfigs.EnableInter || PlayerPrefX::GetBool(AdsManager::IS_PURCHASED_REMOVE_ADS)) return false;
  // Asked for ahead of the period test, so an ad can load while the period is still running.
  LoadInterstitial();
  if (SecondsSinceLastShow() <= adsConfigs.InterPeriod) return false;
  GeneralGameEventTracker::LogInterCanShow(adsSource);
  if (!IsReady()) {
    LoadInterstitial();
    GeneralGameEventTracker::LogInterShowFail(std::nullopt, adsSource, ReachabilityReason());
    return false;
  }
  // A missing rate counts as 60 and passes the default minimum of 20; a stored 20 is refused, as
  // the limit is included.
  const int fps = engine::Preferences::Current().GetInt(AdsManager::LAST_GAME_FPS, 60);
  if (fps <= adsConfigs.MinFpsShowInter) {
    GeneralGameEventTracker::LogInterShowFail(std::nullopt, adsSource, AdsFailReason::low_fps);
    return false;
  }
  // Stored before the show, so the period runs from this moment and not from the close.
  PlayerPrefX::SetLong(AdsManager::LAST_TIME_SHOW_INTER_ADS_KEY, ToolUtils::GetCurrentUnixTimestampSeconds());
  // IsReady() returned true above, which it does only with a live network.
  network_->ShowInterstitial();
  return true;
}

// With no stored time the result is the full Unix time, so a first request passes a 60 s period. A
// clock set back gives a negative result, which such a period refuses.
int64_t InterstitialAdManager::SecondsSinceLastShow() {
  // A stored time out of range reads as none, so the difference cannot overflow.
  const int64_t last = UnixStamp::Read(AdsManager::LAST_TIME_SHOW_INTER_ADS_KEY).value_or(0);
  return ToolUtils::GetCurrentUnixTimestampSeconds() - last;
}

AdsFailReason InterstitialAdManager::ReachabilityReason() {
  return ToolUtils::IsInternetAvailable() ? AdsFailReason::no_fills : AdsFailReason::no_internet;
}

void InterstitialAdManager::CheckShowCallbackEnd() {
  LoadInterstitial();
  RunPending();
}

// No retry is made here; the next ShowInterstitial() asks for a load again.
void InterstitialAdManager::OnLoadFailed(const sdk::AdError&) {}

void InterstitialAdManager::OnShowSucceeded() { GeneralGameEventTracker::LogInterShow(adsSource); }

// The continuation runs after a failed show too, so a caller waiting to go on is not stuck.
void InterstitialAdManager::OnShowFailed(const sdk::AdError& error) {
  GeneralGameEventTracker::LogInterShowFail(std::to_string(error.code), adsSource, ReachabilityReason());
  LoadInterstitial();
  RunPending();
}

void InterstitialAdManager::OnClicked() { GeneralGameEventTracker::LogInterClick(adsSource); }

void InterstitialAdManager::OnOpened() {}

void InterstitialAdManager::OnClosed() {
  GeneralGameEventTracker::LogInterClose(adsSource);
  // Requested before the continuation, which may load a scene. The call after it has an effect
  // only if no ad is ready by then.
  LoadInterstitial();
  RunPending();
  LoadInterstitial();
}
