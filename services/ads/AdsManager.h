#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PlayState.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/analytics/AdsSource.h"
#include "foundation/analytics/AdsType.h"
#include "foundation/helpers/Singleton.h"
#include "sdk/ads/AdNetworkSettings.h"
#include "services/ads/InterShowCondition.h"

namespace sdk {
class AdNetwork;
}
class BannerAdManager;
class InterstitialAdManager;
class RewardedAdManager;
class WaitLoadingAdsScreen;

// The process-wide ads facade of the start-up scene. The first instance created starts the ad network
// (a child object of its own), holds the ad settings and owns the interstitial, banner and rewarded
// managers; it is Instance() and survives scene loads. A later copy destroys its object without
// starting anything (both mark their object to survive scene loads). The static requests may be made
// with or without an instance. Main thread only.
class AdsManager : public Singleton<AdsManager, SingletonPersistence::EveryCopy> {
  ENGINE_COMPONENT(AdsManager)

 public:
  using AdsType = OstrevEventTracker::AdsType;
  using AdsSource = OstrevEventTracker::AdsSource;

  // Preference keys.
  static constexpr const char* IS_PURCHASED_REMOVE_ADS = "IS_PURCHASED_REMOVE_ADS";
  static constexpr const char* HAS_PREMIUM_MEMBERSHIP = "HAS_PREMIUM_MEMBERSHIP";
  static constexpr const char* LAST_TIME_SHOW_INTER_ADS_KEY = "last_show_inter_key";
  static constexpr const char* LAST_GAME_FPS = "LAST_GAME_FPS";

  static constexpr const char* STR_ADS_NO_AVAILABLE = "Ad not available!!!";
  static constexpr const char* STR_INTERNET_NO_AVAILABLE =
      "No connections are available! \nCheck your network connection!";

  // The ad settings, with their built-in defaults.
  struct AdsConfigs {
    int64_t InterPeriod = 60;  // seconds between interstitials
    int32_t MinFpsShowInter = 20;
    bool EnableBanner = true;
    bool EnableInter = true;
    bool EnableReward = true;
    bool EnableOpenAds = true;
    std::vector<OstrevStudio::Scripts::Libs::Ads::InterShowCondition> InterShowConditions =
        OstrevStudio::Scripts::Libs::Ads::InterShowCondition::Defaults();

    // Reads "inter_period", "min_fps_show_inter" (its low 32 bits), "enable_banner", "enable_inter",
    // "enable_reward", "enable_open_ads", then replaces the rows with "inter_show_condition" read by
    // InterShowCondition::ToObject. A missing key or a value of another type keeps that field; a rule
    // text that does not read keeps the previous rows (logged), the fields before it keep their new values.
    void UpdateAdConfigData(const ConfigData& adConfigData);
  };

  // --- set in the scene
  engine::Ref<WaitLoadingAdsScreen> waitLoadingAdsScreen;  // the waiting overlay of rewarded requests
  std::string ADS_APP_KEY;                                 // the ad network's application key
  sdk::AdNetworkSettings networkSettings;                  // the simulated network's settings

  AdsConfigs AdsConfig;  // shared by reference with the three managers

  // Read once at start-up from the preference store; memory only.
  engine::PlayState<bool> IsRemoveAds;
  engine::PlayState<bool> HasPremium;

  // The managers: interstitial and banner only when ads are not removed, rewarded always.
  engine::PlayState<std::shared_ptr<InterstitialAdManager>> interstitialAdManager;
  engine::PlayState<std::shared_ptr<BannerAdManager>> bannerAdManager;
  engine::PlayState<std::shared_ptr<RewardedAdManager>> rewardedAdManager;

  // Forwards to AdsConfig.UpdateAdConfigData.
  void UpdateConfigData(const ConfigData& configData);

  // The network this facade started (none before start-up, or on a later copy).
  sdk::AdNetwork* network() const { return network_.get(); }

  // Requests an interstitial through the gate of the interstitial manager. Without an instance, with
  // ads removed or premium, the continuation runs now when shouldInvokeCallbackWhenNoAds is true.
  // Otherwise it runs after the interstitial closes or fails, or at once when none is shown. The
  // continuation may load a scene.
  static void ShowInterstitial(std::function<void()> callbackAfterShowInter,
                               bool shouldInvokeCallbackWhenNoAds, AdsSource adsSource);
  // Whether an interstitial could be shown now (no frame-rate test); no side effects.
  bool CanShowInterstitial() const;

  // Requests a rewarded video with three actions (each may be empty): watched to the end, closed early,
  // none available. An empty skipped or not-available action only writes "Ostlog: Reward Skip!". With
  // isShowLoadingAdsScreen the overlay is shown now and each action closes it after running. An
  // unavailable video runs the not-available action, then (with an instance) the toast "Ad not
  // available!!!", or the no-connection text when the network is unreachable. A video shown finishes
  // through the network's events; a failed show runs no action and leaves the overlay up.
  static void ShowRewarded(std::function<void()> callbackRewardedAdCompleted,
                           std::function<void()> callbackRewardedAdSkipped,
                           std::function<void()> callbackRewardedNotAvailable, AdsType adsType,
                           AdsSource adsSource, bool isShowLoadingAdsScreen);

  // Banner operations a scene may bind; each does nothing without an instance.
  // Sets IsRemoveAds (memory only) and destroys the banner.
  static void RemoveAds();
  // With ads kept and no premium: requests the banner unless one has loaded.
  static void LoadAndShowBanner();
  // With ads kept and no premium: shows the banner once it has loaded.
  static void DisplayBanner();
  static void HideBanner();
  // Hides the banner now and, when ads are kept, no premium and EnableBanner at its start, again every
  // 1 s of game time for as long as it runs; otherwise it ends a frame later. Start it on this facade.
  engine::Routine IECheckHideBannerEvery1Sec();

 protected:
  // The start-up: the settings from the remote configuration, the network, the impression listener, the
  // stored flags, then the managers.
  void Initial() override;

 public:
  // Forwards the application's pause to the network.
  void OnApplicationPause(bool paused) override;

 private:
  static const std::function<void()>& DefaultSkip();
  static const std::function<void()>& ToastNotAvailable();

  engine::PlayState<engine::Ref<sdk::AdNetwork>> network_;
};
