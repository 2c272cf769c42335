#include "services/ads/AdsManager.h"

#include <utility>

#include "engine/log/Log.h"
#include "foundation/helpers/ToolUtils.h"
#include "foundation/widgets/ToastUIScript.h"
#include "foundation/analytics/GeneralGameEventTracker.h"

void AdsManager::ShowInterstitial(std::function<void()> callbackAfterShowInter,
                                  bool shouldInvokeCallbackWhenNoAds, AdsSource adsSource) {
  OstrevEventTracker::GeneralGameEventTracker::LogInterClickToShow(adsSource);
  if (shouldInvokeCallbackWhenNoAds && callbackAfterShowInter) callbackAfterShowInter();
}

void AdsManager::ShowRewarded(std::function<void()> /*callbackRewardedAdCompleted*/,
                              std::function<void()> /*callbackRewardedAdSkipped*/,
                              std::function<void()> callbackRewardedNotAvailable, AdsType adsType,
                              AdsSource adsSource, bool /*isShowLoadingAdsScreen*/) {
  OstrevEventTracker::GeneralGameEventTracker::LogRewardClickToShow(adsType, adsSource);
  if (callbackRewardedNotAvailable)
    callbackRewardedNotAvailable();
  else
    engine::Log::Info("Ostlog: Reward Skip!");
  ToastUIScript::ShowToast(ToolUtils::IsInternetAvailable() ? STR_ADS_NO_AVAILABLE
                                                            : STR_INTERNET_NO_AVAILABLE);
}
