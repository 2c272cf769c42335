/*
 * Builds the ads template from the inside out: first the waiting overlay with its own canvas,
 * cover, text and close button, then AdsManager on the root, which takes the key, the settings and
 * a reference to the finished overlay. The close button gets no listener here; it is stored in the
 * overlay component.
 */
#include "app/scenes/startup/AdsBuilder.h"

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "foundation/widgets/AnimatedButton.h"
#include "services/ads/AdsManager.h"
#include "services/ads/WaitLoadingAdsScreen.h"

engine::GameObject* AdsBuilder::Build(const UiKit& kit, const std::string& appKey,
                                      const sdk::AdNetworkSettings& settings) {
  engine::GameObject* root = kit.engine().CreateTemplate("AdsManager");
  engine::GameObject* overlayObject = kit.engine().CreateObject("WaitLoadingAds", root);
  overlayObject->AddComponent<engine::Canvas>()->SetSortingOrder(kOverlayOrder);
  engine::GameObject* container = kit.Stretched(overlayObject, "Container");
  kit.Shade(container);
  kit.Label(container, "Text", UiKit::kCentre, {0, 0}, {960, 120}, 56, "Please wait...", true);
  AnimatedButton* close = kit.Button(container, "WaitClose", UiKit::kTopRight, {-110, -110}, {140, 140}, "Hud Dark",
                                     "X", 72);
  // Only the container is hidden. The object carrying WaitLoadingAdsScreen is its parent and is
  // not switched off with it, and the component reaches the container through goContainer.
  container->SetActive(false);
  auto* overlay = overlayObject->AddComponent<WaitLoadingAdsScreen>();
  overlay->goContainer = container->ref();
  overlay->btnClose = close->ref<AnimatedButton>();

  auto* ads = root->AddComponent<AdsManager>();
  ads->ADS_APP_KEY = appKey;
  ads->networkSettings = settings;
  ads->waitLoadingAdsScreen = overlay->ref<WaitLoadingAdsScreen>();
  return root;
}
