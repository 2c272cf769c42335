// Every kit's reader of outside or stored JSON, given a text nested far past the depth bound: each
// refuses it as malformed, with its usual error and fallback, and nothing deep is built or copied.
// The deep value comes before other members, where a reader that built it copied it as it grew.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/support/DeepJson.h"
#include "sdk/database/DatabaseClient.h"
#include "sdk/notifications/NotificationsKit.h"
#include "sdk/remoteconfig/RemoteConfigClient.h"
#include "sdk/services/ServicesSettings.h"
#include "sdk/store/StoreKit.h"
#include "sdk/support/StepUntil.h"
#include "sdk/support/TempDataFolder.h"
#include "tools/services/ServicesServer.h"

namespace fs = std::filesystem;
using sdk::DatabaseClient;
using sdk::NotificationsKit;
using sdk::RemoteConfigClient;
using sdk::RemoteConfigTask;

namespace {

// A loopback server that answers every GET with one fixed body.
class FixedReplyServer {
 public:
  explicit FixedReplyServer(std::string body) : body_(std::move(body)) {
    server_.Get(".*", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(body_, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~FixedReplyServer() {
    server_.stop();
    thread_.join();
  }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  std::string body_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

class DeepJsonReadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("no_proxy", "127.0.0.1", 1);
    engine::Log::SetStderr(false);
  }
  void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  int Count(const std::string& text) const {
    return static_cast<int>(
        std::ranges::count_if(log.lines(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  std::string All() const {
    std::string all;
    for (const std::string& line : log.lines()) all += line.substr(0, 200) + "\n";
    return all;
  }

  sdk_test::TempDataFolder folder;
  engine::Engine eng;
  engine::LogCapture log;
};

TEST_F(DeepJsonReadersTest, TheServicesSettingsAreRefusedWithOneErrorLineAndTheDefaults) {
  const std::string text = "{\"store\": {\"deep\": " + test::CrashingArrays() + ", \"outcome\": \"succeed\"}, \"database\": \"http://127.0.0.1:1/db\"}";
  std::string error;
  EXPECT_FALSE(sdk::ServicesSettings::Parse(text, error).has_value());
  EXPECT_EQ(error, "it is not a JSON object");

  const fs::path file = fs::path(folder.path()) / "services.json";
  Write(file, text);
  const sdk::ServicesSettings settings = sdk::ServicesSettings::Load(file.string());
  EXPECT_EQ(settings.databaseUrl, "");
  EXPECT_EQ(settings.Section("store"), nullptr);
  EXPECT_EQ(log.lines().size(), 1u) << All();
  EXPECT_EQ(Count("is refused (it is not a JSON object); every service is offline"), 1) << All();
}

TEST_F(DeepJsonReadersTest, RemoteConfigRefusesADeepCacheAndADeepReply) {
  Write(fs::path(folder.path()) / RemoteConfigClient::kCacheFile,
        "{\"deep\": " + test::CrashingArrays() + ", \"entries\": {\"update_mode\": \"2\"}, \"fetch_time_ms\": 1000}");
  {
    RemoteConfigClient client({"", folder.path()}, eng.mainThread());
    std::optional<RemoteConfigTask> outcome;
    client.FetchAsync(std::chrono::hours(24 * 365 * 200), [&](RemoteConfigTask t) { outcome = t; });
    ASSERT_TRUE(sdk_test::StepUntil(eng, [&] { return outcome.has_value(); }));
    EXPECT_NE(*outcome, RemoteConfigTask::Completed) << "an unreadable cache is no cache; offline, the fetch fails";
  }
  FixedReplyServer server("{\"deep\": " + test::CrashingArrays() + ", \"entries\": {\"update_mode\": \"2\"}}");
  fs::remove(fs::path(folder.path()) / RemoteConfigClient::kCacheFile);
  RemoteConfigClient client({server.BaseUrl() + "/remote-config", folder.path()}, eng.mainThread());
  client.SetDefaultsAsync({{"update_mode", "1"}}, nullptr);
  std::optional<RemoteConfigTask> outcome;
  client.FetchAsync(std::chrono::seconds(0), [&](RemoteConfigTask t) { outcome = t; });
  ASSERT_TRUE(sdk_test::StepUntil(eng, [&] { return outcome.has_value(); }));
  EXPECT_EQ(*outcome, RemoteConfigTask::Faulted);
  EXPECT_EQ(client.info().lastFetchFailureReason, sdk::RemoteConfigFetchInfo::Reason::Error);
  std::optional<bool> activated;
  client.ActivateAsync([&](bool a) { activated = a; });
  ASSERT_TRUE(sdk_test::StepUntil(eng, [&] { return activated.has_value(); }));
  EXPECT_EQ(client.GetLong("update_mode"), 1) << "the defaults hold";
  EXPECT_FALSE(fs::exists(fs::path(folder.path()) / RemoteConfigClient::kCacheFile)) << "nothing is cached";
}

TEST_F(DeepJsonReadersTest, TheDatabaseRefusesADeepReplyAndDropsDeepKeptWrites) {
  tools::ServicesServer server(tools::ServicesServer::Options{});
  ASSERT_GT(server.Start(), 0);
  server.SetDatabaseValue("game_level/deep", "{\"deep\": " + test::CrashingArrays() + ", \"next\": 1}");
  DatabaseClient client({server.BaseUrl() + "/db", folder.path()}, eng.mainThread());
  std::optional<sdk::DatabaseRead> read;
  client.ReadOnce("game_level/deep", [&](const sdk::DatabaseRead& r) { read = r; });
  ASSERT_TRUE(sdk_test::StepUntil(eng, [&] { return read.has_value(); }));
  EXPECT_FALSE(read->ok);
  EXPECT_EQ(read->error, "the reply is not JSON");
  EXPECT_FALSE(read->value.has_value());

  const fs::path pending = fs::path(folder.path()) / DatabaseClient::kPendingFile;
  Write(pending, "[{\"path\": \"devideId/old\", \"value\": \"{}\"}, " + test::CrashingArrays() + "]");
  DatabaseClient offline({"", folder.path()}, eng.mainThread());
  offline.SetPersistenceEnabled(true);
  EXPECT_EQ(Count("database: the kept writes do not read; they are dropped"), 1) << All();
  EXPECT_FALSE(fs::exists(pending));
}

TEST_F(DeepJsonReadersTest, NotificationFilesAreRefusedAsTheyAreWhenMalformed) {
  NotificationsKit* kit = eng.CreateObject("Notifications")->AddComponent<NotificationsKit>();
  int opened = 0;
  kit->localNotificationOpened.AddListener([&](const sdk::NotificationContent&) { ++opened; });
  const fs::path inbox = NotificationsKit::InboxPath();
  const std::string file = "{\"deep\": " + test::CrashingArrays() + ", \"type\": \"local\", \"title\": \"t\", \"body\": \"b\"}";
  Write(inbox / "opened.json", file);
  kit->ReadInbox();
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(fs::exists(inbox / "opened.json"));
  std::ifstream aside(inbox / NotificationsKit::kRejectedFolder / "opened.json", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), file) << "moved aside unchanged";

  Write(NotificationsKit::ScheduledPath(),
        "{\"deep\": " + test::CrashingArrays() + ", \"scheduled\": [{\"title\": \"A\", \"body\": \"a\", \"due\": 7200}]}");
  EXPECT_TRUE(NotificationsKit::PendingLocalNotifications().empty());
  EXPECT_EQ(Count(std::string(NotificationsKit::kScheduledFile) + " does not parse; nothing is pending"), 1) << All();
}

TEST_F(DeepJsonReadersTest, TheStoreRefusesADeepCatalogueAndADeepOwnedFile) {
  std::string error;
  EXPECT_FALSE(sdk::StoreKit::ParseCatalogue(
                   "{\"deep\": " + test::CrashingArrays() + ", \"products\": [{\"name\": \"coins\", \"id\": \"c\", \"type\": \"consumable\"}]}",
                   error)
                   .has_value());
  EXPECT_EQ(error, "the catalogue is not an object with a \"products\" list");

  Write(sdk::StoreKit::OwnedPath(), "{\"deep\": " + test::CrashingArrays() + ", \"owned\": [\"no_ads\"]}");
  sdk::StoreKit* kit = eng.CreateObject("Store")->AddComponent<sdk::StoreKit>();
  kit->SetSettings({});
  kit->SetCatalogue(R"({"products": [{"name": "no_ads", "id": "c.no_ads", "type": "non_consumable"}]})");
  kit->InitializePurchasing();
  ASSERT_TRUE(sdk_test::StepUntil(eng, [&] { return kit->IsInitialized(); }));
  EXPECT_EQ(Count(std::string("store: ") + sdk::StoreKit::kOwnedFile + " does not parse; nothing counts as owned"), 1)
      << All();
}

}  // namespace
