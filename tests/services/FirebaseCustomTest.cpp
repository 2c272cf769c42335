#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "sdk/database/DatabaseClient.h"
#include "services/database/DataUserLevel.h"
#include "services/support/ServicesWorld.h"

using OstrevStudio::Scripts::DataUserLevel;
using services_test::FirebaseCustom;
using services_test::LocalServer;

namespace {

constexpr const char* kLevelPath = "game_level/20221018";

// The player data of the gamedata tests with the cloud database client beside it, pointed at the local
// server; a download counts as a level list here when it is a JSON array (the level controller's reader
// judges it in the game).
class FirebaseCustomTest : public ::testing::Test {
 protected:
  FirebaseCustomTest() {
    ::setenv("no_proxy", "127.0.0.1", 1);
    server.Start();
    services_test::ServicesWorld::UseAddresses("", server.database());
    FirebaseCustom::SetLevelListCheck([](const std::string& text) { return !text.empty() && text[0] == '['; });
    world.api->InitData();
    cloud = AddCloudClient();
  }

  FirebaseCustom* AddCloudClient() { return world.eng.CreateObject("FirebaseCustom")->AddComponent<FirebaseCustom>(); }
  bool StepUntil(const std::function<bool()>& done) { return sdk_test::StepUntil(world.eng, done); }
  // GetData, then frames until its read has completed.
  bool Read() {
    log.Clear();
    cloud->GetData();
    return StepUntil([this] { return log.Contains("new task ") || log.Contains(" task failedk"); });
  }
  std::string DeviceKey() const { return std::string(FirebaseCustom::kDevicePath) + engine::Application::deviceUniqueIdentifier(); }

  services_test::FreshProcess fresh;
  LocalServer server;
  player_test::TempDir folder;
  player_test::PlayerWorld world{folder.path()};
  engine::LogCapture log;
  FirebaseCustom* cloud = nullptr;
};

// What a read of each stored value leaves in levelData and the cache "DATALOCAL" (holding "old").
struct ReadCase {
  const char* name;
  std::optional<std::string> stored;
  std::optional<std::string> levelData;
  std::string cache;
};

class FirebaseCustomReadTest : public FirebaseCustomTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(FirebaseCustomReadTest, OnlyAReadLongerThanTenCharactersThatReadsAsAListReplacesTheCache) {
  const ReadCase& c = GetParam();
  world.prefs.SetString(FirebaseCustom::kCacheKey, "old");
  if (c.stored) server->SetDatabaseValue(kLevelPath, *c.stored);
  ASSERT_TRUE(Read());
  EXPECT_EQ(cloud->levelData, c.levelData);
  EXPECT_EQ(world.prefs.GetString(FirebaseCustom::kCacheKey), c.cache);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, FirebaseCustomReadTest,
    ::testing::Values(ReadCase{"Nothing", std::nullopt, std::nullopt, "old"},
                      ReadCase{"TenCharacters", R"("12345678")", R"("12345678")", "old"},
                      ReadCase{"ElevenNotAList", R"("123456789")", R"("123456789")", "old"},
                      ReadCase{"ElevenAList", "[1,2,3,4,5]", "[1,2,3,4,5]", "[1,2,3,4,5]"},
                      ReadCase{"TenCodePointsInSixteenBytes", R"(["éééééé"])", R"(["éééééé"])", "old"},
                      ReadCase{"ACutReply", R"([{"maps":[)", std::nullopt, "old"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirebaseCustomTest, AFailedReadKeepsTheCacheAndLevelDataNone) {
  world.prefs.SetString(FirebaseCustom::kCacheKey, "old");
  server.Stop();
  ASSERT_TRUE(Read());
  EXPECT_TRUE(log.Contains(" task failedk"));
  EXPECT_FALSE(cloud->levelData.has_value());
  EXPECT_EQ(world.prefs.GetString(FirebaseCustom::kCacheKey), "old");
}

TEST_F(FirebaseCustomTest, ALevelDataVersionThatIsNotAPathSegmentSkipsTheRead) {
  for (const char* version : {"../x", "a/b", "", "2022 10", "v.1"}) {
    RemoteConfig::GetInstance().configData.insert_or_assign("db_version", ConfigValue(version));
    log.Clear();
    cloud->GetData();
    EXPECT_TRUE(log.Contains("the level read is skipped")) << version;
    for (int i = 0; i < 3; ++i) world.eng.Step(sdk_test::kFrameUs);
    EXPECT_FALSE(log.Contains("new task ") || log.Contains(" task failedk")) << version;
  }
  for (const char* segment : {"20221018", "Ab_9-z"}) EXPECT_TRUE(FirebaseCustom::IsPathSegment(segment));
}

TEST_F(FirebaseCustomTest, SyncDataReplacesTheEntryOfALevelAndAppendsANewOneInOrder) {
  world.api->AddGold(50);
  cloud->SyncData();
  world.api->AddGold(25);
  cloud->SyncData();  // the same level: its balance is replaced
  world.api->NextLevel(world.api->GetCurrentLevel());
  world.api->AddGold(-5);
  cloud->SyncData();  // the next level: a second entry
  const int gold = world.api->GetGold();
  const std::string expected = "{\"levels\":{\"level1\":" + std::to_string(gold + 5) + ",\"level2\":" +
                               std::to_string(gold) + "}}";
  EXPECT_EQ(world.prefs.GetString(FirebaseCustom::kRecordKey), expected);
  ASSERT_TRUE(StepUntil([&] { return cloud->database().queuedWrites() == 0; }));
  EXPECT_EQ(server->DatabaseValue(DeviceKey()), expected);
}

TEST_F(FirebaseCustomTest, ACorruptRecordIsReplacedByANewOne) {
  for (const char* corrupt : {"{not json", R"({"levels":[1]})", R"({"levels":{"level1":"x"}})", "[]"}) {
    world.prefs.SetString(FirebaseCustom::kRecordKey, corrupt);
    log.Clear();
    cloud->SyncData();
    EXPECT_TRUE(log.Contains("a new one replaces it")) << corrupt;
    EXPECT_EQ(world.prefs.GetString(FirebaseCustom::kRecordKey),
              "{\"levels\":{\"level1\":" + std::to_string(world.api->GetGold()) + "}}");
  }
}

TEST_F(FirebaseCustomTest, AnUploadThatFailsWhileTheServerIsDownArrivesAtTheNextStartOnceItIsBack) {
  server.Stop();
  cloud->SyncData();
  ASSERT_TRUE(StepUntil([&] { return log.Contains("the progress upload failed"); }));
  const std::string record = world.prefs.GetString(FirebaseCustom::kRecordKey);
  world.eng.Destroy(cloud->gameObject());
  world.eng.Step(sdk_test::kFrameUs);

  server.Start();
  cloud = AddCloudClient();  // the next start's client
  ASSERT_TRUE(Read());
  ASSERT_TRUE(StepUntil([&] { return cloud->database().queuedWrites() == 0; }));
  EXPECT_EQ(server->DatabaseValue(DeviceKey()), record);
}

TEST_F(FirebaseCustomTest, ASecondCopyDestroysItsOwnObjectAndBothAreMarkedPersistent) {
  server->SetDatabaseValue(kLevelPath, "[1,2,3,4,5]");
  ASSERT_TRUE(Read());
  FirebaseCustom* second = AddCloudClient();
  EXPECT_TRUE(second->gameObject()->isPersistent());
  world.eng.Step(sdk_test::kFrameUs);
  EXPECT_EQ(FirebaseCustom::Instance(), cloud);
  EXPECT_TRUE(cloud->gameObject()->isPersistent());
  EXPECT_EQ(cloud->levelData, "[1,2,3,4,5]");
  int copies = 0;
  for (auto& o : world.eng.objects()) copies += o->name() == "FirebaseCustom";
  EXPECT_EQ(copies, 1);
}

TEST(DataUserLevelTest, KeysKeepTheirOrderAndTheTextIsCompact) {
  DataUserLevel record;
  record.Set("level3", 10);
  record.Set("level1", 20);
  record.Set("level3", 30);
  EXPECT_EQ(record.ToJson(), R"({"levels":{"level3":30,"level1":20}})");
  std::optional<DataUserLevel> back = DataUserLevel::FromJson(record.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJson(), record.ToJson());
  EXPECT_FALSE(DataUserLevel::FromJson(R"({"levels":{"level1":4294967296}})")) << "past 32 bits";
}

}  // namespace
