#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "sdk/support/TempDataFolder.h"
#include "sdk/notifications/NotificationsKit.h"

namespace fs = std::filesystem;
using sdk::NotificationsKit;

namespace {

constexpr int64_t kNow = 1800000000;

class NotificationsKitTest : public ::testing::Test {
 protected:
  NotificationsKitTest() {
    engine::Log::SetStderr(false);
    engine::WallClock::Set([] { return std::chrono::system_clock::time_point(std::chrono::seconds(kNow)); });
    kit = eng.CreateObject("Notifications")->AddComponent<NotificationsKit>();
  }
  ~NotificationsKitTest() override {
    engine::WallClock::Set(nullptr);
    engine::Log::SetStderr(true);
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) eng.Step(10000);
  }
  void Drop(const std::string& name, const std::string& text) {
    fs::create_directories(NotificationsKit::InboxPath());
    std::ofstream(NotificationsKit::InboxPath() + "/" + name) << text;
  }
  void Listen() {
    kit->localNotificationOpened.AddListener(
        [this](const sdk::NotificationContent& c) { opened.push_back("local " + c.title + "|" + c.body); });
    kit->remoteNotificationOpened.AddListener([this](const sdk::RemoteNotification& r) {
      std::string line = "remote";
      for (const auto& [k, v] : r.data) line += " " + k + "=" + v;
      opened.push_back(line);
    });
  }

  engine::LogCapture log;
  engine::Engine eng;
  sdk_test::TempDataFolder folder;
  NotificationsKit* kit = nullptr;
  std::vector<std::string> opened;
};

}  // namespace

TEST_F(NotificationsKitTest, InitialisesInTheNextFrameAndHoldsItsTokenUntilSomeoneListens) {
  kit->Initialize();
  EXPECT_FALSE(kit->IsInitialized());
  Steps(1);
  EXPECT_TRUE(kit->IsInitialized());
  Steps(10);
  std::vector<std::string> tokens;
  kit->pushTokenReceived.AddListener([&tokens](const std::string& t) { tokens.push_back(t); });
  Steps(1);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].size(), 64u);
  EXPECT_EQ(tokens[0].find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_FALSE(log.Contains(tokens[0].substr(0, 8))) << "the kit never logs the token";
  Steps(10);
  EXPECT_EQ(tokens.size(), 1u) << "delivered once";
}

TEST_F(NotificationsKitTest, OpenedNotificationsComeFromTheInboxInNameOrderKeepingPayloadOrder) {
  kit->Initialize();
  Listen();
  Drop("1.json", R"({"type": "remote", "data": {"b": "2", "a": "1"}})");
  Drop("2.json", R"({"type": "local", "title": "Hi", "body": "there"})");
  Steps(99);
  EXPECT_TRUE(opened.empty()) << "the inbox is read once a second";
  Steps(2);
  EXPECT_EQ(opened, (std::vector<std::string>{"remote b=2 a=1", "local Hi|there"}));
  EXPECT_TRUE(fs::is_empty(NotificationsKit::InboxPath())) << "read files are removed";
}

TEST_F(NotificationsKitTest, OversizedOrMalformedInboxFilesAreMovedAside) {
  kit->Initialize();
  Listen();
  Drop("big.json", R"({"type": "local", "title": ")" + std::string(70 * 1024, 'x') + R"(", "body": ""})");
  const char* bad[] = {"{not json", R"({"type": "local", "title": "no body"})", R"({"type": "remote", "data": {"a": 1}})",
                       R"({"type": "email"})", R"([1, 2])"};
  int n = 0;
  for (const char* text : bad) Drop("bad" + std::to_string(n++) + ".json", text);
  Drop("good.json", R"({"type": "local", "title": "ok", "body": "!"})");
  kit->ReadInbox();
  EXPECT_EQ(opened, std::vector<std::string>{"local ok|!"});
  const fs::path rejected = fs::path(NotificationsKit::InboxPath()) / NotificationsKit::kRejectedFolder;
  EXPECT_TRUE(fs::exists(rejected / "big.json"));
  for (int i = 0; i < n; ++i) EXPECT_TRUE(fs::exists(rejected / ("bad" + std::to_string(i) + ".json"))) << i;
  EXPECT_TRUE(log.Contains("inbox file big.json moved aside: it is over 64 KiB"));
  kit->ReadInbox();
  EXPECT_EQ(opened.size(), 1u) << "a file moved aside is not read again";
}

TEST_F(NotificationsKitTest, ScheduledNotificationsAreKeptInTheDataFolder) {
  kit->ScheduleLocalNotification({"A", "a"}, 7200);
  kit->ScheduleLocalNotification({"B", "b"}, 86400);
  std::vector<NotificationsKit::Scheduled> pending = NotificationsKit::PendingLocalNotifications();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].content.title, "A");
  EXPECT_EQ(pending[0].dueUnixSeconds, kNow + 7200);
  EXPECT_EQ(pending[1].dueUnixSeconds, kNow + 86400);
  kit->CancelAllPendingLocalNotifications();
  EXPECT_TRUE(NotificationsKit::PendingLocalNotifications().empty());
}
