/*
 * Puts the purchase service through whole purchases against a store kit whose outcome each test
 * fixes, and judges it by the actions run, the analytics events, the log and the screen overlay.
 * Start wires service, kit and overlay on one object and steps a frame; a test then makes requests
 * and steps game time past the kit's answer. Actions made by Note append to calls, so both the
 * number and the order of runs can be compared. What is checked before time is stepped must have
 * happened inside the request itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "foundation/helpers/PlayerPrefX.h"
#include "foundation/widgets/AnimatedButton.h"
#include "sdk/store/StoreKit.h"
#include "services/ads/WaitLoadingAdsScreen.h"
#include "services/purchase/InAppPurchase.h"
#include "services/support/AdsWorld.h"

using engine::GameObject;
using sdk::StoreOutcome;

namespace {

// Two non-consumables, so that a test can own one and not the other, or see a restore act once for
// each of two owned products.
constexpr const char* kCatalogue = R"({"products": [
  {"name": "coins", "id": "c.coins", "type": "consumable"},
  {"name": "no_ads", "id": "c.no_ads", "type": "non_consumable"},
  {"name": "all_skins", "id": "c.all_skins", "type": "non_consumable"},
  {"name": "vip", "id": "c.vip", "type": "subscription"}]})";

// Start must run before container or close is used, since both are null until it has built the
// overlay.
class InAppPurchaseTest : public ::testing::Test {
 protected:
  // The service with its kit (answering after 0.5 s) and an overlay of its own.
  InAppPurchase* Start(StoreOutcome outcome, const char* catalogue = kCatalogue, bool ownOverlay = true) {
    // The object stays inactive until the kit has its settings and catalogue and the service its
    // references; activating it last means the service does not start half wired.
    GameObject* object = world.eng.CreateObject("InAppPurchase");
    object->SetActive(false);
    auto* kit = object->AddComponent<sdk::StoreKit>();
    sdk::StoreSettings settings;
    settings.outcome = outcome;
    settings.failureReason = "PaymentDeclined";
    settings.answerSeconds = 0.5;
    kit->SetSettings(settings);
    kit->SetCatalogue(catalogue);
    auto* service = object->AddComponent<InAppPurchase>();
    service->storeKit = kit->ref<sdk::StoreKit>();

    GameObject* overlayObject = world.eng.CreateObject("Overlay", object);
    container = world.eng.CreateObject("Container", overlayObject);
    close = world.eng.CreateObject("Close", container)->AddComponent<AnimatedButton>();
    container->SetActive(false);
    auto* overlay = overlayObject->AddComponent<WaitLoadingAdsScreen>();
    overlay->goContainer = container->ref();
    overlay->btnClose = close->ref<AnimatedButton>();
    // Without ownOverlay the overlay is still built and container still set, only not handed to
    // the service, so a test can check that this one stays hidden.
    if (ownOverlay) service->waitLoadingAdsScreen = overlay->ref<WaitLoadingAdsScreen>();
    object->SetActive(true);
    // One frame of start-up. Tests rely on it to make requests straight after Start returns.
    world.Steps(1);
    return service;
  }
  size_t Count(const char* name) const { return world.analytics.Events(name).size(); }
  // Captures a copy of the text, so the action can run long after the request, when the kit
  // answers.
  InAppPurchase::Action Note(const std::string& what) {
    return [this, what] { calls.push_back(what); };
  }

  // Declared before world, so it is built first and destroyed last and is there for whatever the
  // world logs while it is set up or torn down.
  engine::LogCapture log;
  ads_test::AdsWorld world;
  GameObject* container = nullptr;
  AnimatedButton* close = nullptr;
  std::vector<std::string> calls;
};

}  // namespace

TEST_F(InAppPurchaseTest, ACompletedConsumableRunsItsSuccessOnceReportsAndUncovers) {
  InAppPurchase* iap = Start(StoreOutcome::Succeed);
  EXPECT_EQ(InAppPurchase::Instance(), iap);
  EXPECT_TRUE(log.Contains("InitializePurchasing"));
  iap->PurchaseConsumableProduct(Note("ok"), Note("fail"), "coins");
  EXPECT_TRUE(container->activeSelf()) << "covered while under way";
  world.Seconds(2);
  EXPECT_EQ(calls, std::vector<std::string>{"ok"});
  EXPECT_EQ(Count("iap_click"), 1u);
  EXPECT_EQ(Count("iap_show"), 1u);
  // Stops the test here if the event is missing, because the next check indexes the first one.
  ASSERT_EQ(Count("iap_success"), 1u);
  EXPECT_EQ(world.analytics.Events("iap_success")[0]["params"]["product"], "coins");
  EXPECT_FALSE(container->activeSelf());
  EXPECT_TRUE(log.Contains("IAP purchase consumable product success: coins"));
}

TEST_F(InAppPurchaseTest, EachKindRunsOnlyItsOwnActions) {
  InAppPurchase* iap = Start(StoreOutcome::Succeed);
  // All three requests are made in the same frame, before the first is answered. Each has its own
  // pair of actions, so an answer sent to the wrong pair would show up in calls by name.
  iap->PurchaseConsumableProduct(Note("consumable"), Note("consumable fail"), "coins");
  iap->PurchaseNonConsumableProduct(Note("non-consumable"), Note("non-consumable fail"), "no_ads");
  iap->PurchaseSubscriptionProduct(Note("subscription"), Note("subscription fail"), "vip");
  world.Seconds(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"consumable", "non-consumable", "subscription"}));
  EXPECT_EQ(Count("iap_success"), 3u);
  EXPECT_TRUE(log.Contains("IAP purchase subscription product success: vip"));
}

TEST_F(InAppPurchaseTest, AnOwnedNonConsumableSucceedsAtOnceWithOnlyItsClick) {
  InAppPurchase* iap = Start(StoreOutcome::Succeed);
  // Makes no_ads owned. Null actions are accepted, and they leave calls empty for the request
  // under test.
  iap->PurchaseNonConsumableProduct(nullptr, nullptr, "no_ads");
  world.Seconds(1);
  iap->PurchaseNonConsumableProduct(Note("owned"), Note("fail"), "no_ads");
  EXPECT_EQ(calls, std::vector<std::string>{"owned"}) << "at once";
  EXPECT_FALSE(container->activeSelf());
  world.Seconds(1);
  // Two requests give two clicks but one show and one success: the second ended at the ownership
  // check. The second waited just before gives a late event time to appear.
  EXPECT_EQ(Count("iap_click"), 2u);
  EXPECT_EQ(Count("iap_show"), 1u);
  EXPECT_EQ(Count("iap_success"), 1u);
}

TEST_F(InAppPurchaseTest, AFailedSubscriptionRunsItsFailureShowsTheToastAndReportsTheStoreText) {
  InAppPurchase* iap = Start(StoreOutcome::Fail);
  iap->PurchaseSubscriptionProduct(Note("ok"), Note("fail"), "vip");
  // 60 frames: past the answer at 0.5 s, yet soon enough to read the toast while it is still
  // shown.
  world.Seconds(0.6);
  EXPECT_EQ(calls, std::vector<std::string>{"fail"});
  EXPECT_EQ(world.Toast(), "Purchase Failed!");
  ASSERT_EQ(Count("iap_fail"), 1u);
  EXPECT_EQ(world.analytics.Events("iap_fail")[0]["params"]["reason"], "PaymentDeclined");
  EXPECT_FALSE(container->activeSelf());
  EXPECT_TRUE(log.Contains("IAP Purchase Failed: vip - PaymentDeclined"));
}

TEST_F(InAppPurchaseTest, ARestoreRunsTheSuccessActionOncePerOwnedProduct) {
  InAppPurchase* iap = Start(StoreOutcome::Succeed);
  iap->PurchaseNonConsumableProduct(nullptr, nullptr, "no_ads");
  iap->PurchaseNonConsumableProduct(nullptr, nullptr, "all_skins");
  iap->PurchaseConsumableProduct(nullptr, nullptr, "coins");
  world.Seconds(1);
  // Taken after the three purchases have been answered, so that comparing with it later shows
  // whether the restore added a success event.
  const size_t successes = Count("iap_success");
  iap->RestorePurchases(Note("restored"), Note("restore failed"));
  world.Seconds(1);
  // Three products were bought but the action runs twice: no_ads and all_skins come back, the
  // consumable coins does not.
  EXPECT_EQ(calls, (std::vector<std::string>{"restored", "restored"}));
  EXPECT_EQ(Count("iap_success"), successes) << "a restore reports nothing";
  EXPECT_TRUE(log.Contains("IAP Check Product coins Consumable"));
  EXPECT_TRUE(log.Contains("IAP Check Product vip Subscription"));
}

TEST_F(InAppPurchaseTest, AnUnansweredPurchaseKeepsTheOverlayUntilItsCloseButton) {
  InAppPurchase* iap = Start(StoreOutcome::NoAnswer);
  iap->PurchaseConsumableProduct(Note("ok"), Note("fail"), "coins");
  // 6.9 s and then 0.2 s, that is 690 and 710 frames, bracket the 7 s at which the close button
  // appears.
  world.Seconds(6.9);
  EXPECT_TRUE(container->activeSelf());
  EXPECT_FALSE(close->gameObject()->activeSelf());
  world.Seconds(0.2);
  ASSERT_TRUE(close->gameObject()->activeSelf()) << "the close button shows after 7 s";
  world.Seconds(60);
  EXPECT_TRUE(container->activeSelf()) << "still waiting for the store";
  // Closing only uncovers the screen: neither action runs, and neither a success nor a failure is
  // reported.
  close->onClick().Invoke();
  EXPECT_FALSE(container->activeSelf());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Count("iap_success") + Count("iap_fail"), 0u);
}

TEST_F(InAppPurchaseTest, BeforeInitialisationARequestOnlyClicksAndStartsItAgain) {
  // The catalogue text is not JSON, which keeps the service from becoming initialised.
  InAppPurchase* iap = Start(StoreOutcome::Succeed, "not a catalogue");
  iap->PurchaseConsumableProduct(Note("ok"), Note("fail"), "coins");
  iap->RestorePurchases(Note("restored"), Note("restore failed"));
  world.Seconds(1);
  EXPECT_TRUE(log.Contains("IAP not Initialized"));
  // One click for two requests, and the overlay stays down, as no store answer would come to lift
  // it.
  EXPECT_EQ(Count("iap_click"), 1u);
  EXPECT_EQ(Count("iap_show"), 0u);
  EXPECT_FALSE(container->activeSelf());
  EXPECT_TRUE(calls.empty());
}

TEST_F(InAppPurchaseTest, ASecondCopyGoesAndTheFirstKeepsListening) {
  InAppPurchase* first = Start(StoreOutcome::Succeed);
  GameObject* copy = world.eng.CreateObject("InAppPurchase 2");
  // The copy gets no kit and no overlay, so it could not serve purchases if it replaced the first.
  copy->AddComponent<InAppPurchase>();
  world.Steps(1);
  EXPECT_EQ(InAppPurchase::Instance(), first);
  EXPECT_EQ(world.eng.Find("InAppPurchase 2"), nullptr);
  // Made after the copy has gone, to show that its removal did not cut the first service off from
  // the store's answers.
  first->PurchaseConsumableProduct(Note("ok"), nullptr, "coins");
  world.Seconds(1);
  EXPECT_EQ(calls, std::vector<std::string>{"ok"});
}

TEST_F(InAppPurchaseTest, TheUnlockFlagAndTheOwnershipLog) {
  // Each read passes the opposite of the expected value as its default, so a flag that was never
  // stored fails the check.
  InAppPurchase::SetUnlockItemGame("SKINS_UNLOCKED", true);
  EXPECT_TRUE(PlayerPrefX::GetBool("SKINS_UNLOCKED", false));
  InAppPurchase::SetUnlockItemGame("SKINS_UNLOCKED", false);
  EXPECT_FALSE(PlayerPrefX::GetBool("SKINS_UNLOCKED", true));

  InAppPurchase* iap = Start(StoreOutcome::Succeed);
  iap->PurchaseNonConsumableProduct(nullptr, nullptr, "no_ads");
  world.Seconds(1);
  iap->ValidateItemOwned();
  EXPECT_TRUE(log.Contains("IAP ValidateItemOwned"));
  EXPECT_TRUE(log.Contains("IAP Check Product no_ads - NonConsumable - isOwned True"));
  EXPECT_TRUE(log.Contains("IAP Check Product all_skins - NonConsumable - isOwned False"));
  // Ownership is logged for non-consumables; a consumable such as coins gets no isOwned line.
  EXPECT_FALSE(log.Contains("IAP Check Product coins - Consumable - isOwned"));
}

TEST_F(InAppPurchaseTest, WithoutAnOverlayOfItsOwnItCoversTheScreenWithTheAdsFacades) {
  // The facade is started first and never handed to the service, which has to find its overlay by
  // itself.
  AdsManager* ads = ads_test::StartFacade(world.eng, ads_test::NoFill(), true);
  InAppPurchase* iap = Start(StoreOutcome::Succeed, kCatalogue, false);
  GameObject* adsOverlay = ads->waitLoadingAdsScreen->goContainer.get();
  iap->PurchaseConsumableProduct(nullptr, nullptr, "coins");
  EXPECT_TRUE(adsOverlay->activeSelf());
  EXPECT_FALSE(container->activeSelf());
  world.Seconds(1);
  EXPECT_FALSE(adsOverlay->activeSelf());
}
