#pragma once
// The ads facade for a test: started on an object of its own with the network settings given, and,
// when asked, a waiting overlay of its own (a container and a close button).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/widgets/AnimatedButton.h"
#include "sdk/ads/AdNetworkSettings.h"
#include "services/ads/AdsManager.h"
#include "services/ads/WaitLoadingAdsScreen.h"
#include "services/config/RemoteConfig.h"

namespace ads_test {

// The facade's start-up creates the remote-config holder, which answers through the engine's queue:
// hold one of these after the engine (so it goes first) to forget the holder as a new process would.
struct FreshRemoteConfig {
  FreshRemoteConfig() { RemoteConfig::ResetProcessState(); }
  ~FreshRemoteConfig() { RemoteConfig::ResetProcessState(); }
  FreshRemoteConfig(const FreshRemoteConfig&) = delete;
  FreshRemoteConfig& operator=(const FreshRemoteConfig&) = delete;
};

// Settings under which the network never fills: every request takes the no-ad path.
inline sdk::AdNetworkSettings NoFill() {
  sdk::AdNetworkSettings settings;
  settings.fill = false;
  return settings;
}

// A facade started now; withOverlay gives it an overlay under its object first.
inline AdsManager* StartFacade(engine::Engine& e, const sdk::AdNetworkSettings& settings, bool withOverlay = false) {
  engine::GameObject* object = e.CreateObject("AdsManager");
  object->SetActive(false);
  auto* ads = object->AddComponent<AdsManager>();
  ads->networkSettings = settings;
  if (withOverlay) {
    engine::GameObject* overlayObject = e.CreateObject("WaitLoadingAds", object);
    engine::GameObject* container = e.CreateObject("Container", overlayObject);
    auto* close = e.CreateObject("Close", container)->AddComponent<AnimatedButton>();
    container->SetActive(false);
    auto* overlay = overlayObject->AddComponent<WaitLoadingAdsScreen>();
    overlay->goContainer = container->ref();
    overlay->btnClose = close->ref<AnimatedButton>();
    ads->waitLoadingAdsScreen = overlay->ref<WaitLoadingAdsScreen>();
  }
  object->SetActive(true);
  return ads;
}

}  // namespace ads_test
