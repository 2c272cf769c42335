#pragma once
#include <string>

#include "sdk/ads/AdNetworkSettings.h"

namespace engine {
class GameObject;
}
class UiKit;

// The ads facade's template: the facade with its network settings, and the waiting overlay on the
// same object, drawn above every scene (a dim cover, a line of text and a close button).
class AdsBuilder {
 public:
  static constexpr int kOverlayOrder = 1500;  // over the loading screen, under the toast

  // Builds the template ("AdsManager", carrying AdsManager; its child "WaitLoadingAds" carries
  // WaitLoadingAdsScreen).
  static engine::GameObject* Build(const UiKit& kit, const std::string& appKey,
                                   const sdk::AdNetworkSettings& settings);
};
