/*
 * Downloads a level list from a local server through the cloud client and checks when it replaces
 * the cached one. The cache takes the text after the level reader's check accepts it, while the
 * run itself still gets the raw download as its first candidate.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "gameplay/level/LevelListSource.h"
#include "gameplay/support/LevelText.h"
#include "services/support/ServicesWorld.h"

using services_test::FirebaseCustom;
using services_test::LocalServer;
using services_test::ServicesWorld;

namespace {

// A download replaces the cached level list only when the level controller's own reader takes it.
struct DownloadCase {
  const char* name;
  std::string stored;
  bool cached;
};

class LevelDownloadTest : public ::testing::TestWithParam<DownloadCase> {};

// The width tells the lists apart: 5 is the list already cached, 6 a good download, and 65 is one
// column past the 64 that the reader allows.
std::string OneLevel(int width) {
  level_test::StageText stage;
  stage.width = width;
  stage.targets = {{2, 3}};
  return level_test::ListJson({level_test::LevelText{{stage}, 5}});
}

TEST_P(LevelDownloadTest, TheCacheTakesOnlyADownloadThatReadsAsALevelList) {
  ::setenv("no_proxy", "127.0.0.1", 1);
  const DownloadCase& c = GetParam();
  LocalServer server;
  server.Start();
  server->SetDatabaseValue("game_level/20221018", c.stored);
  ServicesWorld world(analytics_test::TestAnalytics::Start::Ready);
  ServicesWorld::UseAddresses("", server.database());
  // The check and the old cache entry have to be in place before GetData, since the arriving
  // download is judged with the one and may replace the other.
  FirebaseCustom::SetLevelListCheck(&LevelListSource::ReadsAsLevelList);
  world.prefs.SetString(LevelListSource::kCacheKey, OneLevel(5));
  FirebaseCustom* cloud = world.AddCloudClient();
  cloud->GetData();
  ASSERT_TRUE(world.StepUntil([&] { return cloud->levelData.has_value(); }));
  EXPECT_EQ(world.prefs.GetString(LevelListSource::kCacheKey), c.cached ? c.stored : OneLevel(5));
  // The level controller's source rule sees this run's download first, whatever the cache took.
  std::vector<LevelListSource::Text> sources = LevelListSource::Candidates();
  ASSERT_FALSE(sources.empty());
  // Candidates are not filtered by whether they read, so a text the cache refused is still listed
  // first; the controller falls back when reading it fails.
  EXPECT_EQ(sources.front().origin, "download");
  EXPECT_EQ(sources.front().text, c.stored);
}

// The blank list has twelve characters, so a length rule of ten would let it through. It is
// refused because it holds no level.
INSTANTIATE_TEST_SUITE_P(Downloads, LevelDownloadTest,
                         ::testing::Values(DownloadCase{"ALevelList", OneLevel(6), true},
                                           DownloadCase{"AnErrorObject", R"({"error":"maintenance"})", false},
                                           DownloadCase{"AnEmptyListOfTwelveCharacters", "[          ]", false},
                                           DownloadCase{"ABoardPastTheLimit", OneLevel(65), false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
