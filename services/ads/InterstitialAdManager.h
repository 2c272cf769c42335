#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "foundation/analytics/AdsFailReason.h"
#include "foundation/analytics/AdsSource.h"
#include "services/ads/AdsManager.h"

namespace sdk {
class AdNetwork;
struct AdError;
}  // namespace sdk

// The interstitial gate and the ad network's interstitial events. Owned by the ads facade, which
// shares its settings record with it (read at the moment of use). Main thread only.
class InterstitialAdManager : public std::enable_shared_from_this<InterstitialAdManager> {
 public:
  using AdsSource = OstrevEventTracker::AdsSource;

  InterstitialAdManager(AdsManager::AdsConfigs& adsConfigs, engine::Ref<sdk::AdNetwork> network);

  // Subscribes to the network's interstitial events: load failed, show succeeded, show failed,
  // clicked, opened, closed. The subscriptions end with this manager.
  void InitAdCallback();
  // Asks the network for an interstitial unless one is ready.
  void LoadInterstitial();
  // The gate: shows an interstitial when enabled, not removed, more than InterPeriod seconds after
  // "last_show_inter_key", one is ready and the stored frame rate passes; the continuation then waits
  // for the close or a show failure. Otherwise it runs now when shouldInvokeCallbackWhenNoAds (else
  // it is dropped). A later request replaces a pending continuation.
  void ShowInterstitial(std::function<void()> callbackAfterShowInter, bool shouldInvokeCallbackWhenNoAds,
                        AdsSource adsSource);
  // Now minus "last_show_inter_key" (0 when absent or out of range), in seconds.
  static int64_t SecondsSinceLastShow();
  // Loads one if none is ready, then runs and clears the pending continuation.
  void CheckShowCallbackEnd();

  // --- the network's events
  void OnLoadFailed(const sdk::AdError& error);
  void OnShowSucceeded();
  void OnShowFailed(const sdk::AdError& error);
  void OnClicked();
  void OnOpened();
  void OnClosed();

 private:
  bool IsReady() const;
  // Steps 2 to 7 of the gate: true when the network was asked to show.
  bool TryShow();
  static OstrevEventTracker::AdsFailReason ReachabilityReason();
  // Clears the pending continuation first, so that one which requests again keeps its new request.
  void RunPending();

  AdsManager::AdsConfigs& adsConfigs;
  AdsSource adsSource = AdsSource::EndGame;
  std::function<void()> callbackEndInter;
  engine::Ref<sdk::AdNetwork> network_;
};
