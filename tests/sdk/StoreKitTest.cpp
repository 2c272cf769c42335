#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "sdk/support/TempDataFolder.h"
#include "sdk/files/DataFile.h"
#include "sdk/services/ServicesSettings.h"
#include "sdk/store/StoreKit.h"

using sdk::ProductType;
using sdk::StoreKit;
using sdk::StoreOutcome;
using sdk::StoreProduct;
using sdk::StoreSettings;

namespace {

constexpr const char* kCatalogue = R"({"products": [
  {"name": "coins", "id": "c.coins", "type": "consumable"},
  {"name": "no_ads", "id": "c.no_ads", "type": "non_consumable"},
  {"name": "vip", "id": "c.vip", "type": "subscription"}]})";

// A kit on its own object, with the temp data folder of the analytics helper; frames of 0.01 s.
class StoreKitTest : public ::testing::Test {
 protected:
  StoreKitTest() { engine::Log::SetStderr(false); }
  ~StoreKitTest() override {
    sdk::ServicesSettings::SetCurrent({});
    engine::Log::SetStderr(true);
  }

  StoreKit* NewKit(StoreSettings settings) {
    StoreKit* kit = eng.CreateObject("Store")->AddComponent<StoreKit>();
    kit->SetSettings(settings);
    kit->SetCatalogue(kCatalogue);
    kit->purchaseCompleted.AddListener([this](const StoreProduct& p) { completed.push_back(p.name); });
    kit->purchaseFailed.AddListener(
        [this](const StoreProduct& p, const std::string& reason) { failed.push_back(p.name + ":" + reason); });
    kit->restoreCompleted.AddListener([this] { ++restored; });
    kit->restoreFailed.AddListener([this] { ++restoreFailures; });
    kit->InitializePurchasing();
    Steps(1);
    return kit;
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) eng.Step(10000);
  }

  engine::LogCapture log;
  engine::Engine eng;
  sdk_test::TempDataFolder folder;
  std::vector<std::string> completed;
  std::vector<std::string> failed;
  int restored = 0;
  int restoreFailures = 0;
};

}  // namespace

TEST_F(StoreKitTest, InitialisesInALaterFrameAndReadsItsCatalogue) {
  StoreKit* kit = eng.CreateObject("Store")->AddComponent<StoreKit>();
  kit->SetSettings({});
  kit->SetCatalogue(kCatalogue);
  int inits = 0;
  kit->initializeSucceeded.AddListener([&inits] { ++inits; });
  kit->InitializePurchasing();
  EXPECT_FALSE(kit->IsInitialized()) << "never inside the call";
  Steps(1);
  EXPECT_TRUE(kit->IsInitialized());
  EXPECT_EQ(inits, 1);
  ASSERT_EQ(kit->GetAllProducts().size(), 3u);
  EXPECT_EQ(kit->GetAllProducts()[1].type, ProductType::NonConsumable);
  kit->InitializePurchasing();
  Steps(2);
  EXPECT_EQ(inits, 1) << "a second start does nothing";
}

TEST_F(StoreKitTest, RefusesCataloguesThatAreNotOne) {
  const char* bad[] = {
      "not json",
      R"({"items": []})",
      R"({"products": [{"name": "a", "id": "x"}]})",
      R"({"products": [{"name": "a", "id": "x", "type": "lifetime"}]})",
      R"({"products": [{"name": "", "id": "x", "type": "consumable"}]})",
      R"({"products": [{"name": "a", "id": "x", "type": "consumable"}, {"name": "a", "id": "y", "type": "consumable"}]})",
  };
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(StoreKit::ParseCatalogue(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  StoreKit* kit = eng.CreateObject("Store")->AddComponent<StoreKit>();
  kit->SetCatalogue("not json");
  kit->InitializePurchasing();
  Steps(2);
  EXPECT_FALSE(kit->IsInitialized());
  EXPECT_TRUE(log.Contains("store: cannot initialise"));
}

TEST_F(StoreKitTest, SettingsComeFromTheStoreSectionAndBadValuesKeepTheirDefault) {
  StoreSettings s = StoreSettings::FromJson(
      nlohmann::json::parse(R"({"outcome": "fail", "failure_reason": "Declined", "answer_seconds": 0.5})"));
  EXPECT_EQ(s.outcome, StoreOutcome::Fail);
  EXPECT_EQ(s.failureReason, "Declined");
  EXPECT_DOUBLE_EQ(s.answerSeconds, 0.5);
  StoreSettings d = StoreSettings::FromJson(
      nlohmann::json::parse(R"({"outcome": "maybe", "failure_reason": "", "answer_seconds": -1})"));
  EXPECT_EQ(d.outcome, StoreOutcome::Succeed);
  EXPECT_EQ(d.failureReason, "UserCancelled");
  EXPECT_DOUBLE_EQ(d.answerSeconds, 1.0);

  std::string error;
  std::optional<sdk::ServicesSettings> services =
      sdk::ServicesSettings::Parse(R"({"store": {"outcome": "no_answer", "answer_seconds": 0}})", error);
  ASSERT_TRUE(services) << error;
  sdk::ServicesSettings::SetCurrent(*services);
  StoreKit* kit = eng.CreateObject("Store")->AddComponent<StoreKit>();
  kit->SetCatalogue(kCatalogue);
  int answers = 0;
  kit->purchaseCompleted.AddListener([&answers](const StoreProduct&) { ++answers; });
  kit->InitializePurchasing();
  Steps(1);
  kit->Purchase("coins");
  Steps(200);
  EXPECT_EQ(answers, 0) << "the section's no-answer outcome serves";
}

TEST_F(StoreKitTest, ASuccessIsDeliveredOnceAfterItsAnswerTimeAndOwnershipOutlivesTheKit) {
  StoreSettings settings;
  settings.answerSeconds = 0.5;
  StoreKit* kit = NewKit(settings);
  kit->Purchase("no_ads");
  Steps(49);
  EXPECT_TRUE(completed.empty()) << "the answer waits its time";
  Steps(1);
  EXPECT_EQ(completed, std::vector<std::string>{"no_ads"});
  Steps(300);
  kit->RestorePurchases();
  Steps(100);
  EXPECT_EQ(completed, std::vector<std::string>{"no_ads"}) << "delivered once, a restore included";
  EXPECT_EQ(restored, 1);
  EXPECT_TRUE(kit->IsProductOwned("no_ads"));

  kit->Purchase("no_ads");
  Steps(1);
  EXPECT_EQ(failed, std::vector<std::string>{std::string("no_ads:") + StoreKit::kAlreadyOwned});

  StoreKit* later = NewKit(settings);  // as the next run would
  EXPECT_TRUE(later->IsProductOwned("no_ads"));
  EXPECT_FALSE(later->IsProductOwned("coins"));
}

TEST_F(StoreKitTest, ConsumablesAreNeverOwnedAndCanBeBoughtAgain) {
  StoreSettings settings;
  settings.answerSeconds = 0;
  StoreKit* kit = NewKit(settings);
  kit->Purchase("coins");
  Steps(1);
  kit->Purchase("coins");
  Steps(1);
  EXPECT_EQ(completed, (std::vector<std::string>{"coins", "coins"}));
  EXPECT_FALSE(kit->IsProductOwned("coins"));
  EXPECT_FALSE(sdk::DataFile::Read(StoreKit::OwnedPath())) << "nothing owned, nothing written";
}

TEST_F(StoreKitTest, FailuresCarryTheirReason) {
  StoreSettings settings;
  settings.outcome = StoreOutcome::Fail;
  settings.failureReason = "PaymentDeclined";
  settings.answerSeconds = 0;
  StoreKit* kit = NewKit(settings);
  kit->Purchase("vip");
  kit->Purchase("vip");  // while the first is open
  kit->Purchase("gold");
  Steps(1);
  EXPECT_EQ(failed, (std::vector<std::string>{"vip:PaymentDeclined", std::string("vip:") + StoreKit::kPending,
                                              std::string("gold:") + StoreKit::kUnknownProduct}));
  EXPECT_FALSE(kit->IsProductOwned("vip"));
  kit->RestorePurchases();
  Steps(1);
  EXPECT_EQ(restoreFailures, 1);
  EXPECT_TRUE(completed.empty());
}

TEST_F(StoreKitTest, AnUnreadableOwnedFileCountsAsNothingOwned) {
  std::string error;
  ASSERT_TRUE(sdk::DataFile::Replace(StoreKit::OwnedPath(), "{broken", error)) << error;
  StoreKit* kit = NewKit({});
  EXPECT_FALSE(kit->IsProductOwned("no_ads"));
  EXPECT_TRUE(log.Contains("does not parse"));
}
