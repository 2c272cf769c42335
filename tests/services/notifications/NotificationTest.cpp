/*
 * Tests how Notification connects the Firebase back end, whose readiness it waits for, with the
 * notifications kit, which it initialises, polls and then listens to. A test writes a JSON file
 * into the kit's inbox, steps the engine, and reads the result as notification_click events and
 * log lines. Frame counts carry the order of the set-up: back end, kit, listeners, message. Later
 * tests cover the reminder hours, the schedule under a fixed clock and the random texts.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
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
#include "engine/prefs/Preferences.h"
#include "engine/random/Random.h"
#include "foundation/analytics/FirebaseManager.h"
#include "foundation/support/TestAnalytics.h"
#include "sdk/notifications/NotificationsKit.h"
#include "services/notifications/Notification.h"

using analytics_test::TestAnalytics;
using sdk::NotificationsKit;

namespace {

constexpr const char* kTwoPairs = R"({"type": "remote", "data": {"a": "1", "b": "2"}})";

class NotificationTest : public ::testing::Test {
 protected:
  NotificationTest() { engine::Log::SetStderr(false); }

  Notification* Create() {
    engine::GameObject* object = eng.CreateObject("Notification");
    // Kept inactive while it is put together, so that the kit reference is set before Notification
    // is enabled; enabling starts the set-up, which needs the kit.
    object->SetActive(false);
    kit = object->AddComponent<NotificationsKit>();
    auto* notification = object->AddComponent<Notification>();
    notification->kit = kit->ref<NotificationsKit>();
    object->SetActive(true);
    return notification;
  }
  void MakeReady() {
    FirebaseManager::Instance().CheckAndFixDependenciesAsync(nullptr, nullptr);
    Steps(1);
    // A failed ASSERT in a helper leaves the helper alone, not the test that called it.
    ASSERT_TRUE(FirebaseManager::Instance().IsInitSuccessful());
  }
  void Steps(int frames) {
    // One frame is 10000 microseconds, so Steps(11) is 0.11 s and Steps(100) is one second.
    for (int i = 0; i < frames; ++i) eng.Step(10000);
  }
  void Drop(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(NotificationsKit::InboxPath());
    std::ofstream(NotificationsKit::InboxPath() + "/" + name) << text;
  }
  // "title=body" of every notification_click of that type.
  std::vector<std::string> Clicks(const std::string& type) const {
    std::vector<std::string> out;
    for (const auto& e : analytics.Events("notification_click"))
      if (e["params"]["type"] == type)
        out.push_back(e["params"]["title"].get<std::string>() + "=" + e["params"]["body"].get<std::string>());
    return out;
  }

  engine::LogCapture log;
  engine::Preferences prefs;
  engine::Engine eng;
  TestAnalytics analytics{eng, TestAnalytics::Start::NotChecked};
  NotificationsKit* kit = nullptr;
};

}  // namespace

TEST_F(NotificationTest, EnabledAfterTheBackEndIsReadyItListensAndReportsEachPair) {
  MakeReady();
  Notification* n = Create();
  EXPECT_TRUE(log.Contains("ostlog event Notification init EVENT")) << "the set-up starts at once";
  Steps(11);  // the kit initialises in the next frame; the poll sees it 0.1 s later
  ASSERT_TRUE(n->isSubscribeEvent());
  Drop("push.json", kTwoPairs);
  Steps(100);
  EXPECT_EQ(Clicks("remote"), (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_TRUE(log.Contains("ostrevnotificationclick remote data: a - 1"));
  EXPECT_TRUE(log.Contains("ostrevnotificationclick remote data: b - 2"));
}

TEST_F(NotificationTest, EnabledBeforeTheBackEndIsReadyItWaitsForTheReadyEvent) {
  Notification* n = Create();
  Steps(50);
  EXPECT_FALSE(log.Contains("ostlog event Notification init EVENT"));
  EXPECT_FALSE(kit->IsInitialized());
  MakeReady();
  EXPECT_TRUE(log.Contains("ostlog event Notification init EVENT"));
  Steps(11);
  ASSERT_TRUE(n->isSubscribeEvent());
  Drop("push.json", kTwoPairs);
  // A local message logs its title and body with nothing between them, hence "Come backnow!"
  // below, while the event keeps them as separate parameters.
  Drop("tap.json", R"({"type": "local", "title": "Come back", "body": "now!"})");
  Steps(100);
  EXPECT_EQ(Clicks("remote"), (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_EQ(Clicks("local"), std::vector<std::string>{"Come back=now!"});
  EXPECT_TRUE(log.Contains("ostrevnotificationclick : Come backnow!"));
}

// Texts holding a line break or an escape reach the events unchanged and the log escaped, so no
// notification can forge a log line; ordinary texts are written as they are (above).
TEST_F(NotificationTest, ControlCharactersInTheTextsAreEscapedInTheLogOnly) {
  MakeReady();
  Notification* n = Create();
  Steps(11);
  ASSERT_TRUE(n->isSubscribeEvent());
  Drop("push.json", R"({"type": "remote", "data": {"k\nerror: forged": "v\u001b[2J"}})");
  Drop("tap.json", R"({"type": "local", "title": "Hi\r\nwarning: forged", "body": "b\\ody\n"})");
  Steps(100);
  EXPECT_EQ(Clicks("remote"), std::vector<std::string>{"k\nerror: forged=v\x1b[2J"});
  EXPECT_EQ(Clicks("local"), std::vector<std::string>{"Hi\r\nwarning: forged=b\\ody\n"});
  EXPECT_TRUE(log.Contains("ostrevnotificationclick remote data: k\\nerror: forged - v\\x1b[2J"));
  EXPECT_TRUE(log.Contains("ostrevnotificationclick : Hi\\r\\nwarning: forgedb\\\\ody\\n"));
  for (const std::string& line : log.lines()) {
    if (line.find("ostrevnotificationclick") == std::string::npos) continue;
    EXPECT_EQ(line.find_first_of("\r\n\x1b"), std::string::npos) << line;
  }
}

TEST_F(NotificationTest, AKitAlreadyInitialisedGivesListenersWithoutWaiting) {
  MakeReady();
  // Create would attach a kit that hasn't been initialised, so this test builds its own first.
  // With that kit ready, enabling alone is expected to subscribe, with no frame stepped
  // afterwards.
  kit = eng.CreateObject("NotificationsKit")->AddComponent<NotificationsKit>();
  kit->Initialize();
  Steps(1);
  ASSERT_TRUE(kit->IsInitialized());
  engine::GameObject* object = eng.CreateObject("Notification");
  object->SetActive(false);
  auto* n = object->AddComponent<Notification>();
  n->kit = kit->ref<NotificationsKit>();
  object->SetActive(true);
  EXPECT_TRUE(n->isSubscribeEvent());
}

TEST_F(NotificationTest, ThePushTokenIsLoggedByItsFirstEightCharactersOnly) {
  MakeReady();
  Create();
  Steps(13);
  // Without this flag the test would pass when no token line was logged at all.
  bool logged = false;
  for (const std::string& line : log.lines())
    if (line.find("ostlog registration token received : ") != std::string::npos) {
      logged = true;
      const std::string shown = line.substr(line.find(" : ") + 3);
      EXPECT_EQ(shown.size(), Notification::kTokenShown) << line;
    }
  EXPECT_TRUE(logged);
}

TEST_F(NotificationTest, DisabledWhileWaitingNothingIsSetUpOrLeftBehind) {
  Notification* n = Create();
  // Disabling has to take the listener off the ready event: if it stayed, MakeReady would start
  // the set-up for an inactive object.
  n->gameObject()->SetActive(false);
  MakeReady();
  Steps(20);
  EXPECT_FALSE(log.Contains("ostlog event Notification init EVENT"));
  EXPECT_FALSE(n->isSubscribeEvent());
  EXPECT_EQ(FirebaseManager::Instance().eventInitSuccessful.listenerCount(), 0);
}

// The two short reminders are kept when they fall due from 8 to 21 o'clock. At hour 5, 5 + 2 = 7
// is too early and 5 + 6 = 11 fits; at hour 16, 16 + 2 = 18 fits and 16 + 6 = 22 is too late. The
// reminders from 24 hours on are the same for every hour in the table.
TEST_F(NotificationTest, TheReminderHours) {
  const std::vector<int> later = {24, 48, 72, 120, 168, 336};
  auto with = [&later](std::vector<int> first) {
    first.insert(first.end(), later.begin(), later.end());
    return first;
  };
  const struct {
    int hour;
    std::vector<int> hours;
  } cases[] = {{0, with({})},  {1, with({})},     {2, with({6})},     {5, with({6})},   {6, with({2, 6})},
               {15, with({2, 6})}, {16, with({2})}, {19, with({2})}, {20, with({})}, {23, with({})}};
  for (const auto& c : cases) EXPECT_EQ(Notification::ReminderHours(c.hour), c.hours) << c.hour;
}

TEST_F(NotificationTest, TheScheduleReplacesWhatWasPendingAtTheLocalHour) {
  const char* oldTz = getenv("TZ");
  // Copied before setenv, which may overwrite or free what getenv returned; afterwards the old
  // pointer serves just as a sign that the variable was set.
  const std::string savedTz = oldTz ? oldTz : "";
  setenv("TZ", "UTC", 1);
  tzset();
  // 1800000000 % 86400 is 28800, so the subtraction gives midnight UTC, 1799971200, and ten hours
  // more give 1800007200. At hour 10 both short reminders apply, which with the six later ones
  // makes the 8 expected below.
  const int64_t tenUtc = 1800000000 - 1800000000 % 86400 + 10 * 3600;
  engine::WallClock::Set([tenUtc] { return std::chrono::system_clock::time_point(std::chrono::seconds(tenUtc)); });
  engine::Random random(7);
  engine::Random::ScopedShared shared(random);

  Notification* n = Create();
  kit->ScheduleLocalNotification({"old", "old"}, 60);
  n->SetUpNotification();
  std::vector<NotificationsKit::Scheduled> pending = NotificationsKit::PendingLocalNotifications();
  ASSERT_EQ(pending.size(), 8u);
  EXPECT_EQ(pending[0].dueUnixSeconds, tenUtc + 2 * 3600);
  EXPECT_EQ(pending[1].dueUnixSeconds, tenUtc + 6 * 3600);
  EXPECT_EQ(pending[7].dueUnixSeconds, tenUtc + 336 * 3600);
  for (const auto& p : pending) EXPECT_NE(p.content.title, "old");

  engine::WallClock::Set(nullptr);
  if (oldTz)
    setenv("TZ", savedTz.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST_F(NotificationTest, RemindersDrawEveryTitleAndBody) {
  std::vector<std::string> titles, bodies;
  engine::Random random(11);
  engine::Random::ScopedShared shared(random);
  // With five titles and three bodies, 200 draws are far more than it should take to meet them
  // all, and the fixed seed repeats the same draws on each run.
  for (int i = 0; i < 200; ++i) {
    sdk::NotificationContent c = Notification::PrepareRemind();
    if (std::find(titles.begin(), titles.end(), c.title) == titles.end()) titles.push_back(c.title);
    if (std::find(bodies.begin(), bodies.end(), c.body) == bodies.end()) bodies.push_back(c.body);
  }
  // The order of the draws depends on the generator, so the lists are sorted before the
  // comparison. Strings compare as unsigned bytes, which puts a text that starts with an emoji,
  // byte F0, after those that start with a letter.
  std::sort(titles.begin(), titles.end());
  std::sort(bodies.begin(), bodies.end());
  EXPECT_EQ(titles, (std::vector<std::string>{"COME ON\xF0\x9F\x99\x8C ", "Come back to Knock Roll",
                                              "Knock Roll is waiting for you!", "Let's have fun\xF0\x9F\x98\x84",
                                              "\xF0\x9F\x8E\x89IMMEDIATELY"}));
  EXPECT_EQ(bodies, (std::vector<std::string>{"Join the race now\xF0\x9F\x8F\x83", "Knock Roll is calling!\xF0\x9F\x93\x9E",
                                              "\xF0\x9F\x94\xA5Hurry up!!!"}));
}
