#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "services/ads/AdsManager.h"

namespace sdk {
class AdNetwork;
struct AdError;
}  // namespace sdk

// The bottom banner and the ad network's banner events. Owned by the ads facade, which shares its
// settings record with it. Main thread only.
class BannerAdManager : public std::enable_shared_from_this<BannerAdManager> {
 public:
  BannerAdManager(AdsManager::AdsConfigs& adsConfigs, engine::Ref<sdk::AdNetwork> network);

  engine::Ref<AdsManager> adsManager;  // the facade, set by its start-up

  // Subscribes to the network's banner events: loaded, load failed, clicked, screen presented, screen
  // dismissed, left application. The subscriptions end with this manager.
  void InitAdCallback();
  // When the facade is absent or keeps its ads, and EnableBanner: asks for the banner at the bottom.
  void LoadAndShowBanner();
  // Same conditions: shows the loaded banner.
  void DisplayBanner();
  void DestroyAllBanner();
  // False until the network first reports a loaded banner; never reset.
  bool IsBannerLoaded() const { return isBannerLoaded; }

  // --- the network's events
  void OnLoaded();
  void OnLoadFailed(const sdk::AdError& error);
  void OnClicked();
  void OnScreenPresented();
  void OnScreenDismissed();
  void OnLeftApplication();

 private:
  bool MayShow() const;

  AdsManager::AdsConfigs& adsConfigs;
  bool isBannerLoaded = false;
  engine::Ref<sdk::AdNetwork> network_;
};
