// The game's cloud database client against the local services server misbehaving in each hostile way:
// the level read fails (or, for JSON of the wrong types, is refused by the level check), the cached
// level list and the player's progress stay as they were, and the upload is kept to be sent later.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>
#include <string>

#include "sdk/database/DatabaseClient.h"
#include "sdk/support/HostileModes.h"
#include "services/support/ServicesWorld.h"

using services_test::FirebaseCustom;
using tools::HostileMode;

namespace {

// Stands in for the level controller's reader (which its own fuzz target covers): a non-empty array of
// objects, each with a "maps" array.
bool LooksLikeLevels(const std::string& text) {
  const nlohmann::json levels = nlohmann::json::parse(text, nullptr, false);
  if (!levels.is_array() || levels.empty()) return false;
  for (const nlohmann::json& level : levels)
    if (!level.is_object() || !level.contains("maps") || !level["maps"].is_array()) return false;
  return true;
}

class HostileServerCloudTest : public ::testing::TestWithParam<HostileMode> {
 protected:
  HostileServerCloudTest() {
    ::setenv("no_proxy", "127.0.0.1", 1);
    server.Start();
    server->SetHostile(GetParam());
    services_test::ServicesWorld::UseAddresses("", server.database());
    FirebaseCustom::SetLevelListCheck(&LooksLikeLevels);
    world.api->InitData();
    cloud = world.eng.CreateObject("FirebaseCustom")->AddComponent<FirebaseCustom>();
  }
  bool StepUntil(const std::function<bool()>& done) { return sdk_test::StepUntil(world.eng, done); }

  sdk_test::TrickleReplyCap limit{GetParam()};
  services_test::FreshProcess fresh;
  services_test::LocalServer server;
  player_test::TempDir folder;
  player_test::PlayerWorld world{folder.path()};
  engine::LogCapture log;
  FirebaseCustom* cloud = nullptr;
};

TEST_P(HostileServerCloudTest, TheCacheAndTheProgressStayAndTheUploadIsKept) {
  const long peakBefore = sdk_test::PeakBytes();
  const bool wrongTypes = GetParam() == HostileMode::WrongTypes;
  world.prefs.SetString(FirebaseCustom::kCacheKey, "old");
  world.api->AddGold(40);
  const int gold = world.api->GetGold();
  const int level = world.api->GetCurrentLevel();

  cloud->GetData();
  ASSERT_TRUE(StepUntil([&] { return log.Contains("new task ") || log.Contains(" task failedk"); }))
      << "the level read never ended";
  EXPECT_EQ(cloud->levelData.has_value(), wrongTypes);
  if (wrongTypes) {
    EXPECT_TRUE(log.Contains("does not read as a level list"));
  }
  EXPECT_EQ(world.prefs.GetString(FirebaseCustom::kCacheKey), "old");

  cloud->SyncData();
  if (!wrongTypes) {
    ASSERT_TRUE(StepUntil([&] { return log.Contains("the progress upload failed"); })) << "the upload never ended";
    EXPECT_EQ(cloud->database().queuedWrites(), 1u) << "kept for the next start";
  } else {
    ASSERT_TRUE(StepUntil([&] { return cloud->database().queuedWrites() == 0; }));
  }
  EXPECT_EQ(world.api->GetGold(), gold);
  EXPECT_EQ(world.api->GetCurrentLevel(), level);
  if (sdk_test::kMeasuresMemory) {
    EXPECT_LT(sdk_test::PeakBytes() - peakBefore, sdk_test::kHostileMemoryBound);
  }
}

INSTANTIATE_TEST_SUITE_P(EachWay, HostileServerCloudTest, sdk_test::kEveryHostileWay, sdk_test::HostileTestName());

}  // namespace
