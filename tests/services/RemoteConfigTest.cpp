/*
 * Runs the start-up fetch of the remote configuration against a local server, a silent socket or
 * no server, and checks what reaches the holder's `configData`, the ads settings, GameConfig, the
 * preferences, the analytics and the log. A test sets up its server first, then builds a
 * ServicesWorld, points it at the server's addresses, adds the cloud client or the ads facade if
 * it needs them, and calls `RunFirstFetch`. That call succeeds when the fetch has ended, even in
 * failure, so the outcome is read from the log and the copied values. Level data is read
 * separately and may end later, so it is awaited on its own.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/helpers/PlayerPrefX.h"
#include "sdk/remoteconfig/RemoteConfigClient.h"
#include "services/support/ServicesWorld.h"

using services_test::LocalServer;
using services_test::ServicesWorld;
using Condition = OstrevStudio::Scripts::Libs::Ads::InterShowCondition;

namespace {

// The index of the first log line containing text, or -1.
int LineOf(const engine::LogCapture& log, const std::string& text) {
  // With -1 for a missing line, the result can be compared directly with other indexes to check
  // order.
  const auto& lines = log.lines();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

int UserPropertyLines(const analytics_test::TestAnalytics& analytics, const std::string& name) {
  int count = 0;
  // The object check comes first because `value` throws on JSON that is not an object; a line
  // without the property yields "" and adds 0.
  for (const auto& line : analytics.Lines()) count += line.is_object() && line.value("user_property", "") == name;
  return count;
}

bool SameRows(const std::vector<Condition>& a, const std::vector<Condition>& b) {
  // Given both end iterators, `std::equal` also returns false for lists of different length
  // instead of reading past the shorter one.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Condition& x, const Condition& y) {
    return x.Min == y.Min && x.Max == y.Max && x.Divider == y.Divider;
  });
}

class RemoteConfigTest : public ::testing::Test {
 protected:
  // Requests to the loopback address must bypass any proxy set on the machine. The time zone is
  // fixed because one test compares a logged local date and time, and `tzset` makes the C library
  // take up the change.
  void SetUp() override {
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
};

TEST_F(RemoteConfigTest, OfflineFirstLaunchKeepsTheDefaultsAndSetsTheFirstOpenPropertyOnce) {
  {
    ServicesWorld world;
    world.AddCloudClient();
    RemoteConfig& holder = RemoteConfig::GetInstance();
    EXPECT_EQ(&RemoteConfig::GetInstance(), &holder) << "one holder however often it is asked for";
    EXPECT_FALSE(holder.IsFetched());
    // No server address was given, so this fetch fails; the assertion only says that it ended.
    ASSERT_TRUE(world.RunFirstFetch());
    EXPECT_TRUE(world.log.Contains("Fetch encountered an error."));
    EXPECT_TRUE(world.log.Contains("Fetch failed for unknown reason"));
    EXPECT_EQ(UserPropertyLines(world.analytics, "user_first_open_time"), 1);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(world.prefs.GetInt(RemoteConfig::IS_FIRST_OPEN_TIME, -1), 0);
    EXPECT_FALSE(world.prefs.HasKey(RemoteConfig::IS_FETCH_CONFIG_SUCCESS));
    for (const auto& [key, value] : RemoteConfig::Defaults())
      EXPECT_EQ(holder.configData.at(key).ToText(), value.ToText()) << key;
    // The cloud read of the success step filled GameConfig with the defaults.
    EXPECT_EQ(GameConfig::Instance().DbVersion, "20221018");
    EXPECT_EQ(GameConfig::Instance().NewVersion, "1.1.8");
    EXPECT_EQ(GameConfig::Instance().UpdateMode, UPDATE_MODE::Disable);
    // The level read runs on its own and may outlast the fetch, so its failure is awaited before
    // the level data is checked.
    EXPECT_TRUE(world.StepUntil([&] { return world.log.Contains(" task failedk"); }));
    EXPECT_FALSE(services_test::FirebaseCustom::Instance()->levelData.has_value());
    EXPECT_TRUE(world.analytics.Events("remoteconfig_fetched").empty());

    // The next launch, same store: the property is not set again.
    RemoteConfig::ResetProcessState();
    // Resetting the process-wide state of both classes while keeping `world` imitates a restart:
    // the preferences survive, and so do the analytics lines, which is why the count below must
    // still be 1.
    FirebaseManager::ResetProcessState();
    ASSERT_TRUE(world.RunFirstFetch());
    EXPECT_EQ(UserPropertyLines(world.analytics, "user_first_open_time"), 1) << "still the first launch's only";
  }
}

// The default of "inter_show_condition" is the 100-character text of the three built-in rows.
TEST_F(RemoteConfigTest, TheBuiltInRuleTextReadsAsTheBuiltInRows) {
  std::string text;
  // If the key were missing, `text` would stay empty and the length check would fail.
  for (const auto& [key, value] : RemoteConfig::Defaults())
    if (key == "inter_show_condition") text = *value.AsText();
  EXPECT_EQ(text.size(), 100u);
  auto rows = Condition::ToObject(text);
  // The parse can yield nothing, so it is asserted before `rows` is dereferenced.
  ASSERT_TRUE(rows);
  EXPECT_TRUE(SameRows(*rows, Condition::Defaults()));
}

TEST_F(RemoteConfigTest, AnActivatedFetchCopiesIntoTheAdsSettingsAndGameConfigAndSendsTheEvent) {
  LocalServer server;
  server.Start();
  server->SetRemoteConfig({{"inter_period", "30"},
                           {"min_fps_show_inter", "4294967321"},  // low 32 bits: 25
                           {"enable_banner", "false"},
                           {"enable_inter", "false"},
                           {"enable_reward", "false"},
                           {"enable_open_ads", "false"},
                           {"inter_show_condition", R"([{"MIN":1,"Max":5,"divider":1}])"},
                           {"new_version", "2.0.0"},
                           {"update_mode", "2"},
                           {"force_online", "true"},
                           {"db_version", "20230101"}});
  // Only the built-in version has data on the server, so a read that used the fetched version
  // 20230101 could not produce this text.
  server->SetDatabaseValue("game_level/20221018", R"("default version's text")");
  ServicesWorld world;
  ServicesWorld::UseAddresses(server.remoteConfig(), server.database());
  world.AddCloudClient();
  // The facade has to exist before the fetch ends, as its settings are one of the places the
  // fetched values are copied to.
  AdsManager* ads = world.AddAds();
  ASSERT_TRUE(world.RunFirstFetch());

  const ConfigData& data = RemoteConfig::GetInstance().configData;
  EXPECT_EQ(*data.at("inter_period").AsLong(), 30);
  EXPECT_FALSE(*data.at("enable_banner").AsBool());
  EXPECT_EQ(*data.at("new_version").AsText(), "2.0.0");
  EXPECT_EQ(ads->AdsConfig.InterPeriod, 30);
  EXPECT_EQ(ads->AdsConfig.MinFpsShowInter, 25);
  EXPECT_FALSE(ads->AdsConfig.EnableBanner || ads->AdsConfig.EnableInter || ads->AdsConfig.EnableReward ||
               ads->AdsConfig.EnableOpenAds);
  EXPECT_TRUE(SameRows(ads->AdsConfig.InterShowConditions, {{1, 5, 1}})) << "keys matched without case";
  GameConfig& game = GameConfig::Instance();
  EXPECT_EQ(game.NewVersion, "2.0.0");
  EXPECT_EQ(game.UpdateMode, UPDATE_MODE::ForceUpdate);
  EXPECT_TRUE(game.ForceOnline);
  EXPECT_EQ(game.DbVersion, "20230101");
  EXPECT_EQ(world.prefs.GetInt(RemoteConfig::IS_FETCH_CONFIG_SUCCESS), 1);
  EXPECT_EQ(world.analytics.Events("remoteconfig_fetched").size(), 1u) << "sent once the back end is ready";

  // The order of the success step: the cloud read with the built-in version starts before the fetch.
  const int prepare = LineOf(world.log, "Prepare default RemoteConfig configData!");
  const int read = LineOf(world.log, "db versionnnnnnnnnnnnnn20221018");
  const int ready = LineOf(world.log, "RemoteConfig configured and ready!");
  const int fetching = LineOf(world.log, "Fetching data...");
  const int started = LineOf(world.log, "start init");
  const int completed = LineOf(world.log, "Fetch completed successfully!");
  const int loaded = LineOf(world.log, "Remote data loaded and ready (last fetch time ");
  // A missing line has index -1, so checking `prepare >= 0` and a strictly rising chain also
  // proves that every later line was found.
  EXPECT_TRUE(prepare >= 0 && prepare < read && read < ready && ready < fetching && fetching < started &&
              started < completed && completed < loaded)
      << prepare << " " << read << " " << ready << " " << fetching << " " << started << " " << completed << " "
      << loaded;
  ASSERT_TRUE(world.StepUntil([] { return services_test::FirebaseCustom::Instance()->levelData.has_value(); }));
  // The inner quotes belong to the expected value: the level data is kept as the raw JSON text,
  // not as the decoded string.
  EXPECT_EQ(services_test::FirebaseCustom::Instance()->levelData, R"("default version's text")")
      << "this run's level data was read with the built-in version";
}

// What each remote update mode gives.
struct ModeCase {
  const char* remote;
  UPDATE_MODE mode;
};
// The parameter comes through `WithParamInterface` because `TestWithParam` would bring in a second
// `::testing::Test` base beside the one from RemoteConfigTest.
class UpdateModeTest : public RemoteConfigTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(UpdateModeTest, OnlyOneAndTwoAreUpdates) {
  LocalServer server;
  server.Start();
  server->SetRemoteConfig({{"update_mode", GetParam().remote}});
  ServicesWorld world;
  ServicesWorld::UseAddresses(server.remoteConfig(), "");
  ASSERT_TRUE(world.RunFirstFetch());
  // Disable is also the default, so without proof that the remote data was loaded the Disable
  // cases would pass on a failed fetch.
  ASSERT_TRUE(world.log.Contains("Remote data loaded and ready"));
  EXPECT_EQ(GameConfig::Instance().UpdateMode, GetParam().mode) << GetParam().remote;
}

// The values 3 and -1 lie on either side of the known modes and "soft" is no number; all three
// must fall back to Disable.
INSTANTIATE_TEST_SUITE_P(Modes, UpdateModeTest,
                         ::testing::Values(ModeCase{"3", UPDATE_MODE::Disable}, ModeCase{"-1", UPDATE_MODE::Disable},
                                           ModeCase{"1", UPDATE_MODE::SoftUpdate},
                                           ModeCase{"2", UPDATE_MODE::ForceUpdate},
                                           ModeCase{"soft", UPDATE_MODE::Disable}));

// The divider is a string where a number belongs, which refuses the whole rule text even though
// its min and max are good.
TEST_F(RemoteConfigTest, AMalformedRuleTextKeepsThePreviousRowsAndTheCopyGoesOn) {
  LocalServer server;
  server.Start();
  server->SetRemoteConfig({{"inter_period", "15"},
                           {"inter_show_condition", R"([{"min":1,"max":2,"divider":"x"}])"},
                           {"new_version", "3.0.0"}});
  ServicesWorld world;
  ServicesWorld::UseAddresses(server.remoteConfig(), "");
  AdsManager* ads = world.AddAds();
  // A single row set by hand differs from the three built-in ones, so keeping the previous rows
  // can be told from falling back to the defaults.
  ads->AdsConfig.InterShowConditions = {{7, 8, 1}};
  ASSERT_TRUE(world.RunFirstFetch());
  EXPECT_EQ(ads->AdsConfig.InterPeriod, 15) << "read before the rule text";
  EXPECT_TRUE(SameRows(ads->AdsConfig.InterShowConditions, {{7, 8, 1}}));
  // The new version arrives although the rule text was refused, so one bad value does not stop the
  // rest of the copy.
  EXPECT_EQ(GameConfig::Instance().NewVersion, "3.0.0");
  EXPECT_EQ(world.analytics.Events("remoteconfig_fetched").size(), 1u);
}

TEST_F(RemoteConfigTest, ThrottledAndFailedFetchesAreLoggedAndKeepTheDefaults) {
  struct Case {
    // Zero leaves that kind of failure off, so each case below triggers exactly one: a throttle of
    // 120 seconds, or an HTTP status of 500 or 404.
    int throttle, status;
    const char* line;
  } cases[] = {{120, 0, "Fetch throttled until "}, {0, 500, "Fetch failed for unknown reason"},
               {0, 404, "Fetch failed for unknown reason"}};
  for (const Case& c : cases) {
    LocalServer server;
    server.Start();
    // The server offers 1 while the default is 60, so the 60 expected below can only mean that
    // nothing was taken from the server.
    server->SetRemoteConfig({{"inter_period", "1"}});
    server->ThrottleRemoteConfig(c.throttle);
    server->FailRemoteConfig(c.status);
    ServicesWorld world;
    ServicesWorld::UseAddresses(server.remoteConfig(), "");
    AdsManager* ads = world.AddAds();
    ASSERT_TRUE(world.RunFirstFetch());
    EXPECT_TRUE(world.log.Contains("Fetch encountered an error."));
    EXPECT_TRUE(world.log.Contains(c.line)) << c.line;
    EXPECT_EQ(*RemoteConfig::GetInstance().configData.at("inter_period").AsLong(), 60);
    EXPECT_EQ(ads->AdsConfig.InterPeriod, 60);
    EXPECT_FALSE(world.log.Contains("Remote data loaded and ready"));
  }
}

TEST_F(RemoteConfigTest, TheThrottleEndIsLoggedAsTheDeviceDateAndTime) {
  // 1666137600 is midnight UTC on 19 October 2022. The clock is fixed before the world is built,
  // so the whole start-up runs at that moment.
  engine::WallClock::Set([] { return engine::WallClock::TimePoint(std::chrono::seconds(1'666'137'600)); });
  LocalServer server;
  server.Start();
  server->ThrottleRemoteConfig(90);
  ServicesWorld world;
  ServicesWorld::UseAddresses(server.remoteConfig(), "");
  ASSERT_TRUE(world.RunFirstFetch());
  engine::WallClock::Set({});
  // Midnight plus the 90 seconds of throttle gives 00:01:30, written as month/day/year in the UTC
  // zone set by the fixture.
  EXPECT_EQ(world.log.Count("Fetch throttled until 10/19/2022 00:01:30"), 1);
}

// A listener that never accepts: a request to it hears nothing until its read timeout.
class SilentListener {
 public:
  // The system completes connections to a listening socket by itself, up to the backlog, so a
  // client connects normally and then waits for a reply that never comes.
  SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port is left at zero, which lets the system pick a free one, so parallel runs do not
    // collide.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 8);
    // `getsockname` reads back the port that the system picked; `url` needs it.
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() { ::close(fd_); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/remote-config"; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST_F(RemoteConfigTest, AFetchWhileAnotherIsUnderWayIsLoggedAsPending) {
  // Declared before the world, so the socket is closed only after the world has gone.
  SilentListener silent;
  ServicesWorld world;
  ServicesWorld::UseAddresses(silent.url(), "");
  RemoteConfig& holder = RemoteConfig::GetInstance();
  // The holder makes its client some steps into the start-up, so the test waits for it to be there
  // before getting in ahead with its own fetch.
  ASSERT_TRUE(world.StepUntil([&] { return holder.client() != nullptr; }));
  // Another fetch on the client, made before the holder's own.
  holder.client()->FetchAsync(std::chrono::seconds(0), nullptr);
  // The silent server keeps the first fetch open, so the holder's own fetch meets it and ends with
  // an error; `IsFetched` turns true all the same.
  ASSERT_TRUE(world.StepUntil([&] { return holder.IsFetched(); }));
  EXPECT_TRUE(world.log.Contains("Fetch encountered an error."));
  EXPECT_TRUE(world.log.Contains("Latest Fetch call still pending."));
}

TEST_F(RemoteConfigTest, WithoutACloudClientTheLevelReadIsSkippedWithALogLine) {
  ServicesWorld world;
  // A value already in the cache shows that the skipped read neither clears nor replaces it.
  world.prefs.SetString(services_test::FirebaseCustom::kCacheKey, "cached");
  ASSERT_TRUE(world.RunFirstFetch());
  EXPECT_TRUE(world.log.Contains("no cloud database client; the level read is skipped"));
  EXPECT_EQ(world.prefs.GetString(services_test::FirebaseCustom::kCacheKey), "cached");
}

}  // namespace
