#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/PlayState.h"
#include "engine/core/Ref.h"
#include "foundation/helpers/Singleton.h"
#include "sdk/store/StoreProduct.h"

namespace sdk {
class StoreKit;
}
class WaitLoadingAdsScreen;

// The purchase service, a persistent manager of the start-up scene. When created it starts the store
// kit (the StoreKit on its own object, added when there is none) and its purchasing initialisation; it
// offers purchases of the three product kinds and a restore, keeps one success and one failure action
// per kind from the latest request, runs them when the kit answers, reports the purchase events and
// covers the screen with the waiting overlay while a purchase is under way (the ads facade's overlay
// unless one is set). An unanswered purchase leaves the overlay up until its close button. The first
// instance is Instance() and survives scene loads; a later copy destroys its object. Main thread only.
class InAppPurchase : public Singleton<InAppPurchase> {
  ENGINE_COMPONENT(InAppPurchase)

 public:
  using Action = std::function<void()>;

  engine::Ref<WaitLoadingAdsScreen> waitLoadingAdsScreen;  // set in the scene, else the ads facade's
  engine::Ref<sdk::StoreKit> storeKit;                     // set in the scene, else found or added

  // Each logs its press line, reports "iap_click" and keeps the two actions for its kind; when
  // purchasing is initialised it reports "iap_show", asks the kit and shows the overlay, else it starts
  // the initialisation again and logs "IAP not Initialized" (no action runs). An owned non-consumable
  // runs its success action at once instead, with nothing more reported.
  void PurchaseConsumableProduct(Action callbackPurchaseSuccess, Action callbackPurchaseFail,
                                 const std::string& productName);
  void PurchaseNonConsumableProduct(Action callbackPurchaseSuccess, Action callbackPurchaseFail,
                                    const std::string& productName);
  void PurchaseSubscriptionProduct(Action callbackPurchaseSuccess, Action callbackPurchaseFail,
                                   const std::string& productName);
  // Keeps the actions for non-consumables and subscriptions and asks the kit to restore: the success
  // action then runs once per owned product of those kinds.
  void RestorePurchases(Action callbackSuccess, Action callbackFail);

  // Stores the flag under key as 1 or 0.
  static void SetUnlockItemGame(const std::string& key, bool isUnlock);
  // Logs each product of the catalogue, and whether each non-consumable is owned.
  void ValidateItemOwned();

  // --- the kit's events
  void OnInitializeSucceed();
  void OnPurchaseCompleted(const sdk::StoreProduct& product);
  void OnPurchaseFailed(const sdk::StoreProduct& product, const std::string& failureReason);
  void OnRestoreCompleted();
  void OnRestoreFailed();

  void DoPurchaseConsumableSuccess(const sdk::StoreProduct& product);
  void DoPurchaseNonConsumableSuccess(const std::string& productName);
  void DoPurchaseSubscriptionSuccess(const std::string& productName);

 protected:
  void Initial() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  sdk::StoreKit* Kit();
  WaitLoadingAdsScreen* Overlay();
  void Request(const char* pressLine, sdk::ProductType type, Action success, Action fail, const std::string& name);
  static void Run(Action action);  // a copy: the action may replace itself

  engine::PlayState<Action> callbackConsumableSuccess;
  engine::PlayState<Action> callbackConsumableFail;
  engine::PlayState<Action> callbackNonConsumableSuccess;
  engine::PlayState<Action> callbackNonConsumableFail;
  engine::PlayState<Action> callbackSubscriptionSuccess;
  engine::PlayState<Action> callbackSubscriptionFail;
  engine::PlayState<std::vector<int>> subscriptions_;  // listener ids on the kit, in event order
};
