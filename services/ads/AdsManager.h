#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/helpers/Singleton.h"
#include "services/ads/InterShowCondition.h"
#include "foundation/analytics/AdsSource.h"
#include "foundation/analytics/AdsType.h"

// The process-wide ads facade of the start-up scene: the first instance created is Instance() and
// survives scene loads, a later copy destroys its object. For now no ad network is connected, so every
// request takes the path of an ad that is not loaded. The static requests may be made with or without
// an instance; main thread only.
class AdsManager : public Singleton<AdsManager> {
  ENGINE_COMPONENT(AdsManager)

 public:
  using AdsType = OstrevEventTracker::AdsType;
  using AdsSource = OstrevEventTracker::AdsSource;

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

  AdsConfigs AdsConfig;

  // Requests an interstitial. None is loaded, so the continuation runs now when
  // shouldInvokeCallbackWhenNoAds is true, and never otherwise. The continuation may load a scene.
  static void ShowInterstitial(std::function<void()> callbackAfterShowInter,
                               bool shouldInvokeCallbackWhenNoAds, AdsSource adsSource);
  // Requests a rewarded video with three actions (each may be empty): watched to the end, closed early,
  // none available. None is loaded, so the not-available action runs now (an empty one only writes
  // "Ostlog: Reward Skip!" to the log), followed by the toast "Ad not available!!!", or the
  // no-connection text when the network is unreachable.
  static void ShowRewarded(std::function<void()> callbackRewardedAdCompleted,
                           std::function<void()> callbackRewardedAdSkipped,
                           std::function<void()> callbackRewardedNotAvailable, AdsType adsType,
                           AdsSource adsSource, bool isShowLoadingAdsScreen);
};
