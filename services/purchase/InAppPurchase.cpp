/*
 * Turns purchase requests into store kit calls and brings the kit's answers back to the caller's
 * actions. The three purchase calls meet in Request, which stores the two actions in the slots of
 * the product kind before it asks the kit. The answer arrives as a kit event, which OnEnable has
 * tied to a handler here, and the handler picks the slot by the product's kind. Request and answer
 * are linked by kind alone, so a newer request or a restore replaces the actions of an older one
 * of that kind.
 */
#include "services/purchase/InAppPurchase.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/analytics/GeneralGameEventTracker.h"
#include "foundation/helpers/PlayerPrefX.h"
#include "foundation/widgets/ToastUIScript.h"
#include "sdk/store/StoreKit.h"
#include "services/ads/AdsManager.h"
#include "services/ads/WaitLoadingAdsScreen.h"

using OstrevEventTracker::GeneralGameEventTracker;
using sdk::ProductType;
using sdk::StoreProduct;

// Tries the stored ref, then a kit already on this object, and adds one only as the last resort.
// The result goes back into storeKit, so later calls and OnDisable reach the same kit.
sdk::StoreKit* InAppPurchase::Kit() {
  if (sdk::StoreKit* kit = storeKit.get()) return kit;
  sdk::StoreKit* kit = gameObject()->GetComponent<sdk::StoreKit>();
  if (!kit) kit = gameObject()->AddComponent<sdk::StoreKit>();
  storeKit = kit->ref<sdk::StoreKit>();
  return kit;
}

// Looked up afresh on each use, because nothing is stored when the ads facade supplies the
// overlay. The result is null when neither source has one, so callers test it.
WaitLoadingAdsScreen* InAppPurchase::Overlay() {
  if (WaitLoadingAdsScreen* overlay = waitLoadingAdsScreen.get()) return overlay;
  AdsManager* ads = AdsManager::Instance();
  return ads ? ads->waitLoadingAdsScreen.get() : nullptr;
}

void InAppPurchase::Run(Action action) {
  // Calling an empty std::function throws std::bad_function_call, so the test lets a caller pass
  // no action and covers slots that were never filled.
  if (action) action();
}

void InAppPurchase::Initial() {
  sdk::StoreKit* kit = Kit();
  // Comes before the check below, so the runtime is started even when purchasing is already
  // initialised and the rest is skipped.
  kit->StartRuntime();
  if (kit->IsInitialized()) return;
  engine::Log::Info("InitializePurchasing");
  kit->InitializePurchasing();
}

void InAppPurchase::OnEnable() {
  // A second copy must not listen, or each kit event would be handled twice. A filled list means
  // this component is already listening.
  if (!IsInstance() || !subscriptions_.empty()) return;
  sdk::StoreKit* kit = Kit();
  // The listeners hold a ref instead of this and test it on each event, so one that outlives the
  // component does nothing.
  engine::Ref<InAppPurchase> self = ref<InAppPurchase>();
  // The order is a contract with OnDisable, which removes each id by its position. A braced list
  // is evaluated from left to right, so the ids land in the order written.
  subscriptions_ = {
      kit->initializeSucceeded.AddListener([self] {
        if (InAppPurchase* s = self.get()) s->OnInitializeSucceed();
      }),
      kit->purchaseCompleted.AddListener([self](const StoreProduct& product) {
        if (InAppPurchase* s = self.get()) s->OnPurchaseCompleted(product);
      }),
      kit->purchaseFailed.AddListener([self](const StoreProduct& product, const std::string& reason) {
        if (InAppPurchase* s = self.get()) s->OnPurchaseFailed(product, reason);
      }),
      kit->restoreCompleted.AddListener([self] {
        if (InAppPurchase* s = self.get()) s->OnRestoreCompleted();
      }),
      kit->restoreFailed.AddListener([self] {
        if (InAppPurchase* s = self.get()) s->OnRestoreFailed();
      }),
  };
}

void InAppPurchase::OnDisable() {
  // Reads the ref directly, since Kit() could add a new store kit while this object is being
  // disabled.
  sdk::StoreKit* kit = storeKit.get();
  // A copy that never subscribed has an empty list, and the size test keeps the fixed indexes 0 to
  // 4 within range.
  if (kit && subscriptions_.size() == 5) {
    kit->initializeSucceeded.RemoveListener(subscriptions_[0]);
    kit->purchaseCompleted.RemoveListener(subscriptions_[1]);
    kit->purchaseFailed.RemoveListener(subscriptions_[2]);
    kit->restoreCompleted.RemoveListener(subscriptions_[3]);
    kit->restoreFailed.RemoveListener(subscriptions_[4]);
  }
  // An empty list is what lets the next OnEnable subscribe again.
  subscriptions_.clear();
}

void InAppPurchase::Request(const char* pressLine, ProductType type, Action success, Action fail,
                            const std::string& name) {
  engine::Log::Info(pressLine + name);
  GeneralGameEventTracker::LogIAPClick(name);
  // The slots are filled before any of the exits below, because the shortcut for an owned product
  // already runs the success slot.
  switch (type) {
    case ProductType::Consumable:
      callbackConsumableSuccess = std::move(success);
      callbackConsumableFail = std::move(fail);
      break;
    case ProductType::NonConsumable:
      callbackNonConsumableSuccess = std::move(success);
      callbackNonConsumableFail = std::move(fail);
      break;
    case ProductType::Subscription:
      callbackSubscriptionSuccess = std::move(success);
      callbackSubscriptionFail = std::move(fail);
      break;
  }
  sdk::StoreKit* kit = Kit();
  // The request is not queued: OnInitializeSucceed resumes nothing, so the caller has to ask again
  // once initialisation is through.
  if (!kit->IsInitialized()) {
    kit->InitializePurchasing();
    engine::Log::Info("IAP not Initialized");
    return;
  }
  // Calls the success step directly and not through OnPurchaseCompleted, so no sale is reported.
  // The overlay has not been shown yet and needs no closing.
  if (type == ProductType::NonConsumable && kit->IsProductOwned(name)) {
    DoPurchaseNonConsumableSuccess(name);
    return;
  }
  GeneralGameEventTracker::LogIAPShow(name);
  kit->Purchase(name);
  // Closed again by OnPurchaseCompleted or OnPurchaseFailed, whichever the kit raises.
  if (WaitLoadingAdsScreen* overlay = Overlay()) overlay->Show();
}

// The kind passed by this call and the two below must be the product's kind in the catalogue.
// Request stores by the kind given here, but the handlers choose by product.type, so a mismatch
// would run the action of another kind.
void InAppPurchase::PurchaseConsumableProduct(Action success, Action fail, const std::string& productName) {
  Request("IAP press purchase product: ", ProductType::Consumable, std::move(success), std::move(fail), productName);
}

void InAppPurchase::PurchaseNonConsumableProduct(Action success, Action fail, const std::string& productName) {
  Request("IAP press purchase non consumable product: ", ProductType::NonConsumable, std::move(success),
          std::move(fail), productName);
}

void InAppPurchase::PurchaseSubscriptionProduct(Action success, Action fail, const std::string& productName) {
  Request("IAP press purchase subscription product: ", ProductType::Subscription, std::move(success),
          std::move(fail), productName);
}

void InAppPurchase::RestorePurchases(Action callbackSuccess, Action callbackFail) {
  sdk::StoreKit* kit = Kit();
  // Unlike Request, this leaves before storing anything, so the slots keep their earlier actions
  // when purchasing is not initialised.
  if (!kit->IsInitialized()) {
    kit->InitializePurchasing();
    engine::Log::Info("IAP not Initialized");
    return;
  }
  // Each action is copied into the first slot and moved only into the second; the other way round,
  // the second slot would get a moved-from action. With two owned non-consumables and one owned
  // subscription, the success action runs three times.
  callbackNonConsumableSuccess = callbackSuccess;
  callbackSubscriptionSuccess = std::move(callbackSuccess);
  callbackNonConsumableFail = callbackFail;
  callbackSubscriptionFail = std::move(callbackFail);
  kit->RestorePurchases();
}

void InAppPurchase::SetUnlockItemGame(const std::string& key, bool isUnlock) { PlayerPrefX::SetBool(key, isUnlock); }

// Only logs: no action runs and no unlock flag is written.
void InAppPurchase::ValidateItemOwned() {
  engine::Log::Info("IAP ValidateItemOwned");
  sdk::StoreKit* kit = Kit();
  for (const StoreProduct& product : kit->GetAllProducts()) {
    const std::string kind = StoreProduct::TypeName(product.type);
    engine::Log::Info("IAP Check Product " + product.name + " " + kind);
    if (product.type == ProductType::NonConsumable)
      engine::Log::Info("IAP Check Product " + product.name + " - " + kind + " - isOwned " +
                        (kit->IsProductOwned(product.name) ? "True" : "False"));
  }
}

void InAppPurchase::OnInitializeSucceed() {}

void InAppPurchase::DoPurchaseConsumableSuccess(const StoreProduct& product) {
  engine::Log::Info("IAP purchase consumable product success: " + product.name);
  Run(callbackConsumableSuccess);
}

// Reached from a completed purchase, from a request for an owned product and from a restore. The
// slot is not cleared after the run, which is what lets a restore run the same action for several
// products.
void InAppPurchase::DoPurchaseNonConsumableSuccess(const std::string& productName) {
  engine::Log::Info("IAP purchase non consumable product success: " + productName);
  Run(callbackNonConsumableSuccess);
}

void InAppPurchase::DoPurchaseSubscriptionSuccess(const std::string& productName) {
  engine::Log::Info("IAP purchase subscription product success: " + productName);
  Run(callbackSubscriptionSuccess);
}

void InAppPurchase::OnPurchaseCompleted(const StoreProduct& product) {
  engine::Log::Info("IAP Purchase Completed");
  switch (product.type) {
    case ProductType::Consumable:
      DoPurchaseConsumableSuccess(product);
      break;
    case ProductType::NonConsumable:
      DoPurchaseNonConsumableSuccess(product.name);
      break;
    case ProductType::Subscription:
      DoPurchaseSubscriptionSuccess(product.name);
      break;
  }
  // Restored and already owned products do not pass through here, so they are not reported as
  // sales.
  GeneralGameEventTracker::LogIAPSuccess(product.name);
  if (WaitLoadingAdsScreen* overlay = Overlay()) overlay->Close();
}

void InAppPurchase::OnPurchaseFailed(const StoreProduct& product, const std::string& failureReason) {
  engine::Log::Info("IAP Purchase Failed: " + product.name + " - " + failureReason);
  // A name the catalogue does not hold has no kind, so no kind's action runs for it.
  if (product.inCatalogue) {
    switch (product.type) {
      case ProductType::Consumable:
        Run(callbackConsumableFail);
        break;
      case ProductType::NonConsumable:
        Run(callbackNonConsumableFail);
        break;
      case ProductType::Subscription:
        Run(callbackSubscriptionFail);
        break;
    }
  }
  // This and the steps below also happen for a name outside the catalogue, so the overlay closes
  // whatever product failed.
  if (ToastUIScript::Instance()) ToastUIScript::ShowToast("Purchase Failed!");
  GeneralGameEventTracker::LogIAPFail(product.name, failureReason);
  if (WaitLoadingAdsScreen* overlay = Overlay()) overlay->Close();
}

void InAppPurchase::OnRestoreCompleted() {
  engine::Log::Info("IAP Restore Completed");
  sdk::StoreKit* kit = Kit();
  // Kept in a local list because the actions run inside the loop and may call back into this
  // service or the kit.
  const std::vector<StoreProduct> products = kit->GetAllProducts();
  for (const StoreProduct& product : products) {
    engine::Log::Info("IAP Check Product " + product.name + " " + StoreProduct::TypeName(product.type));
    // Ownership alone is not enough: an owned consumable matches neither branch below, so a
    // restore does not grant it again.
    if (!kit->IsProductOwned(product.name)) continue;
    if (product.type == ProductType::NonConsumable)
      DoPurchaseNonConsumableSuccess(product.name);
    else if (product.type == ProductType::Subscription)
      DoPurchaseSubscriptionSuccess(product.name);
  }
}

void InAppPurchase::OnRestoreFailed() { engine::Log::Info("IAP Restore failed"); }
