// The readers above the kits, given a text nested far past the depth bound: the web time reply, the
// saved player document, the cloud progress record and the interstitial rules each refuse it as
// malformed, with their usual error and fallback. The deep value comes before other members, where
// a reader that built it copied it as it grew.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/support/DeepJson.h"
#include "foundation/clock/WorldTimeApi.h"
#include "gamedata/player/DataModel.h"
#include "services/ads/InterShowCondition.h"
#include "services/database/DataUserLevel.h"

namespace {

class DeepJsonReadersTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStderr(false); }
};

TEST_F(DeepJsonReadersTest, TheWebTimeReplyIsNotAJsonObject) {
  std::string error;
  EXPECT_FALSE(
      WorldTimeApi::ReadReply("{\"deep\": " + test::CrashingArrays() + ", \"datetime\": \"2027-01-03T10:00:00+00:00\"}", error));
  EXPECT_EQ(error.rfind("the reply is not a JSON object: ", 0), 0u) << error;
}

TEST_F(DeepJsonReadersTest, ADeepPlayerDocumentReadsAsUnreadableAndIsKeptAside) {
  engine::Preferences prefs;  // in memory
  engine::Engine eng;
  DataModel* model = eng.CreateObject("DataModel")->AddComponent<DataModel>();
  const std::string stored = "{\"deep\": " + test::CrashingArrays() + ", \"playerInfo\": {\"currentLevel\": 7}}";
  prefs.SetString("PlayerData", stored);
  bool firstRun = false;
  model->CheckData([&](bool isFirstRun) { firstRun = isFirstRun; });
  EXPECT_TRUE(firstRun) << "an unreadable document starts afresh";
  EXPECT_EQ(prefs.GetString("PlayerData_corrupt"), stored) << "and is kept aside, never lost";
}

TEST_F(DeepJsonReadersTest, TheCloudProgressRecordAndTheInterstitialRulesAreRefused) {
  EXPECT_FALSE(OstrevStudio::Scripts::DataUserLevel::FromJson("{\"deep\": " + test::CrashingArrays() + ", \"levels\": {\"level2\": 5}}"));
  using OstrevStudio::Scripts::Libs::Ads::InterShowCondition;
  EXPECT_FALSE(InterShowCondition::ToObject("[{\"deep\": " + test::CrashingArrays() + ", \"min\": 1, \"max\": 9, \"divider\": 2}]"));
  EXPECT_TRUE(InterShowCondition::ToObject("[{\"min\": 1, \"max\": 9, \"divider\": 2}]")) << "the same rule, flat";
}

}  // namespace
