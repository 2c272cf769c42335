/*
 * Tests a component that opens notifications dropped as JSON files into an inbox folder and keeps
 * scheduled ones in the data folder. The fixture fixes the wall clock and turns opened
 * notifications into text lines in one vector, so a single comparison checks kind, content and
 * order. Tests either step the engine, which polls about once a second, or call ReadInbox for a
 * poll at a known moment. Delivered files disappear, bad ones go to a subfolder if they can, and
 * links are left alone.
 */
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
  // The kit is created in the body, once the members exist and the clock is fixed, so it starts
  // with kNow as the current time.
  NotificationsKitTest() {
    engine::Log::SetStderr(false);
    engine::WallClock::Set([] { return std::chrono::system_clock::time_point(std::chrono::seconds(kNow)); });
    kit = eng.CreateObject("Notifications")->AddComponent<NotificationsKit>();
  }
  ~NotificationsKitTest() override {
    // The clock source is shared by the whole process, so the fixed one must not leak into later
    // tests.
    engine::WallClock::Set(nullptr);
    engine::Log::SetStderr(true);
  }
  void Steps(int frames) {
    // A step is 10000 microseconds, so 100 steps make one second.
    for (int i = 0; i < frames; ++i) eng.Step(10000);
  }
  void Drop(const std::string& name, const std::string& text) {
    // Creating the folder on demand lets a test put a link or a file in the inbox's place first;
    // when the folder already exists the call changes nothing.
    fs::create_directories(NotificationsKit::InboxPath());
    std::ofstream(NotificationsKit::InboxPath() + "/" + name) << text;
  }
  void Listen() {
    kit->localNotificationOpened.AddListener(
        [this](const sdk::NotificationContent& c) { opened.push_back("local " + c.title + "|" + c.body); });
    // The pairs are joined in the order the payload holds them, so the line shows order as well as
    // content.
    kit->remoteNotificationOpened.AddListener([this](const sdk::RemoteNotification& r) {
      std::string line = "remote";
      for (const auto& [k, v] : r.data) line += " " + k + "=" + v;
      opened.push_back(line);
    });
  }

  // Members are destroyed in reverse order, so the capture, declared first, outlives the engine
  // and the folder.
  engine::LogCapture log;
  engine::Engine eng;
  sdk_test::TempDataFolder folder;
  // Belongs to an object in eng; the fixture does not delete it.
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
  // The listener comes eleven frames after Initialize. A token announced as soon as it was ready,
  // with nobody listening, would be lost by now.
  kit->pushTokenReceived.AddListener([&tokens](const std::string& t) { tokens.push_back(t); });
  Steps(1);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].size(), 64u);
  EXPECT_EQ(tokens[0].find_first_not_of("0123456789abcdef"), std::string::npos);
  // Looking for just the first eight characters also catches a log line that shows a shortened
  // token.
  EXPECT_FALSE(log.Contains(tokens[0].substr(0, 8))) << "the kit never logs the token";
  Steps(10);
  EXPECT_EQ(tokens.size(), 1u) << "delivered once";
}

TEST_F(NotificationsKitTest, OpenedNotificationsComeFromTheInboxInNameOrderKeepingPayloadOrder) {
  kit->Initialize();
  Listen();
  // The keys are b, then a, so a container that sorts them would give "a=1 b=2" and fail the
  // comparison below.
  Drop("1.json", R"({"type": "remote", "data": {"b": "2", "a": "1"}})");
  Drop("2.json", R"({"type": "local", "title": "Hi", "body": "there"})");
  // 99 steps are 0.99 seconds, just short of the first poll; two more reach 1.01 seconds and pass
  // it.
  Steps(99);
  EXPECT_TRUE(opened.empty()) << "the inbox is read once a second";
  Steps(2);
  EXPECT_EQ(opened, (std::vector<std::string>{"remote b=2 a=1", "local Hi|there"}));
  EXPECT_TRUE(fs::is_empty(NotificationsKit::InboxPath())) << "read files are removed";
}

TEST_F(NotificationsKitTest, OversizedOrMalformedInboxFilesAreMovedAside) {
  kit->Initialize();
  Listen();
  // The title alone is 71680 bytes against a limit of 65536. The JSON is otherwise valid, so size
  // is the only ground for rejecting it.
  Drop("big.json", R"({"type": "local", "title": ")" + std::string(70 * 1024, 'x') + R"(", "body": ""})");
  // Each text fails in its own way: broken JSON, a local notification without a body, a data value
  // that is not a string, an unknown type, and an array at the top level.
  const char* bad[] = {"{not json", R"({"type": "local", "title": "no body"})", R"({"type": "remote", "data": {"a": 1}})",
                       R"({"type": "email"})", R"([1, 2])"};
  int n = 0;
  for (const char* text : bad) Drop("bad" + std::to_string(n++) + ".json", text);
  Drop("good.json", R"({"type": "local", "title": "ok", "body": "!"})");
  // One poll has to get through all seven files, so this test relies on kInboxFilesPerPoll being
  // at least 7.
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
  // The delay is in seconds and is added to the fixed clock, so A falls due at 1800000000 + 7200 =
  // 1800007200.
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

namespace {

// Every log line is one line: nothing a file name or text holds can start another.
void ExpectNoForgedLines(const engine::LogCapture& log) {
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // The escape character starts terminal control sequences, which could recolour or hide log
    // text.
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
  }
}

std::string Text(const fs::path& path) {
  // A file that cannot be opened reads as empty text, so a match with non-empty text also proves
  // that the file is there.
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// A bad file is never deleted: with no way into rejected/ (a file of that name, or a link to another
// folder whose files a move would replace) it stays, is said to stay, and is passed over from then on.
TEST_F(NotificationsKitTest, ABadFileThatCannotBeMovedAsideStaysAndIsPassedOver) {
  struct Case {
    const char* what;
    bool link;
  };
  for (const Case& c : {Case{"a file named rejected", false}, Case{"rejected linked elsewhere", true}}) {
    SCOPED_TRACE(c.what);
    opened.clear();
    log.Clear();
    const fs::path inbox = NotificationsKit::InboxPath();
    const fs::path elsewhere = fs::path(folder.path()) / "elsewhere";
    // Deleting the inbox removes a link inside it but not the link's target, so elsewhere has to
    // be cleared separately.
    fs::remove_all(inbox);
    fs::remove_all(elsewhere);
    fs::create_directories(inbox);
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "bad.json") << "keep me";
    if (c.link)
      fs::create_directory_symlink(elsewhere, inbox / NotificationsKit::kRejectedFolder);
    else
      Drop(NotificationsKit::kRejectedFolder, "not a folder");
    // Each case gets its own kit, so nothing remembered about bad.json carries over to the next
    // case, where the same name must be reported anew.
    NotificationsKit* k = eng.CreateObject("Kit")->AddComponent<NotificationsKit>();
    k->localNotificationOpened.AddListener(
        [this](const sdk::NotificationContent& n) { opened.push_back("local " + n.title + "|" + n.body); });
    Drop("bad.json", "{not json");
    Drop("good.json", R"({"type": "local", "title": "ok", "body": "!"})");
    k->ReadInbox();
    EXPECT_EQ(opened, std::vector<std::string>{"local ok|!"});
    EXPECT_EQ(Text(inbox / "bad.json"), "{not json") << "left where it was";
    EXPECT_EQ(Text(elsewhere / "bad.json"), "keep me") << "nothing is moved through a link";
    EXPECT_FALSE(log.Contains("bad.json moved aside"));
    EXPECT_TRUE(log.Contains("inbox file bad.json cannot be moved aside"));
    EXPECT_TRUE(log.Contains("it stays in the inbox"));
    for (int i = 0; i < 3; ++i) k->ReadInbox();
    int said = 0;
    // Adds one for each line that mentions the file: the first poll reports it and the three after
    // it stay silent.
    for (const std::string& line : log.lines()) said += line.find("inbox file bad.json") != std::string::npos;
    EXPECT_EQ(said, 1) << "passed over, not read again";
    EXPECT_TRUE(fs::exists(inbox / "bad.json"));
    Drop("later.json", R"({"type": "local", "title": "later", "body": "."})");
    // Two polls are allowed, and the test does not fix which of them delivers the new file.
    for (int i = 0; i < 2; ++i) k->ReadInbox();
    EXPECT_EQ(opened.back(), "local later|.") << "the rest of the inbox is still read";
    EXPECT_FALSE(fs::exists(inbox / "later.json")) << "delivered files are used up";
    eng.Destroy(k->gameObject());
    Steps(1);
  }
}

// Only a real folder is read: a link in the inbox's place is refused with one log line, and links to
// files inside are passed over; what they point at is never read, moved or removed.
TEST_F(NotificationsKitTest, LinksAreNotFollowed) {
  kit->Initialize();
  Listen();
  const fs::path inbox = NotificationsKit::InboxPath();
  const fs::path elsewhere = fs::path(folder.path()) / "elsewhere";
  fs::create_directories(elsewhere);
  // A valid notification behind the link: if the link were followed, opened would not stay empty.
  std::ofstream(elsewhere / "good.json") << R"({"type": "local", "title": "Hi", "body": "there"})";
  std::ofstream(elsewhere / "notes.txt") << "a file of the player's";
  fs::create_directory_symlink(elsewhere, inbox);
  for (int i = 0; i < 3; ++i) kit->ReadInbox();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(fs::exists(elsewhere / "good.json"));
  EXPECT_TRUE(fs::exists(elsewhere / "notes.txt"));
  EXPECT_FALSE(fs::exists(elsewhere / NotificationsKit::kRejectedFolder));
  int refused = 0;
  for (const std::string& line : log.lines()) refused += line.find("notifications: the inbox ") != std::string::npos;
  EXPECT_EQ(refused, 1) << "said once";
  EXPECT_TRUE(log.Contains(" is a link; only a real folder there is read"));

  // A real folder in its place is read; the links in it are not.
  fs::remove(inbox);
  // The remove above took away only the link, not the folder behind it, so a real folder can now
  // be made under that name.
  fs::create_directories(inbox);
  // Following this link would open a second notification; following the next would reject plain
  // text and create the rejected folder. The checks below rule out both.
  fs::create_symlink(elsewhere / "good.json", inbox / "linked.json");
  fs::create_symlink(elsewhere / "notes.txt", inbox / "notes.json");
  Drop("real.json", R"({"type": "local", "title": "real", "body": "one"})");
  kit->ReadInbox();
  EXPECT_EQ(opened, std::vector<std::string>{"local real|one"});
  EXPECT_TRUE(fs::is_symlink(inbox / "linked.json"));
  EXPECT_TRUE(fs::is_symlink(inbox / "notes.json"));
  EXPECT_EQ(Text(elsewhere / "good.json"), R"({"type": "local", "title": "Hi", "body": "there"})");
  EXPECT_FALSE(fs::exists(inbox / NotificationsKit::kRejectedFolder));
}

// A poll handles at most kInboxFilesPerPoll files, each poll's in name order, and the polls go on
// until every file is handled once; bad files that must stay do not eat into later polls.
TEST_F(NotificationsKitTest, APollHandlesABoundedNumberOfFilesAndLaterPollsTheRest) {
  kit->Initialize();
  Listen();
  const size_t bound = NotificationsKit::kInboxFilesPerPoll;
  // Two full polls of good files and five over, so the last of them need a further poll.
  const size_t total = 2 * bound + 5;
  std::vector<std::string> all;
  for (size_t i = 0; i < total; ++i) {
    char name[16];
    // Padding to four digits makes name order equal number order, 0009 before 0010, so all is
    // already sorted when it is compared with the sorted results.
    std::snprintf(name, sizeof name, "%04zu", i);
    Drop(std::string(name) + ".json", std::string(R"({"type": "local", "title": ")") + name + R"(", "body": ""})");
    all.push_back("local " + std::string(name) + "|");
  }
  // Two bound's worth of bad files that cannot be moved aside.
  Drop(NotificationsKit::kRejectedFolder, "not a folder");
  for (size_t i = 0; i < 2 * bound; ++i) Drop("bad" + std::to_string(i) + ".json", "{");

  // A good file adds one entry to opened and a newly found bad one adds one log line, so the two
  // increases together count the files handled. Any other log line during a poll would upset the
  // count.
  auto poll = [&] {
    const size_t before = opened.size();
    const size_t logged = log.lines().size();
    kit->ReadInbox();
    const size_t handled = (opened.size() - before) + (log.lines().size() - logged);
    EXPECT_LE(handled, bound);
    // Only the part added by this poll is checked, because order is promised within a poll and not
    // from one poll to the next.
    EXPECT_TRUE(std::is_sorted(opened.begin() + static_cast<long>(before), opened.end()));
    return handled;
  };
  int polls = 0;
  // Stops after two polls in a row that handle nothing; a poll that handles something sets idle
  // back to zero. The limit of 100 ends the loop if the kit never settles.
  for (int idle = 0; idle < 2 && polls < 100; ++polls) idle = poll() == 0 ? idle + 1 : 0;
  std::vector<std::string> got = opened;
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, all) << "each file once";
  // There are 4 * bound + 5 files. With a bound above 5 the division gives 4 and the limit is 8:
  // five polls for the files, two idle ones and one to spare.
  EXPECT_LE(polls, static_cast<int>((total + 2 * bound) / bound) + 4);

  // The stuck files are passed over without counting against the bound.
  opened.clear();
  // Starting at 100 keeps these names apart from the earlier ones. If the stuck files used up
  // places, two polls could not be relied on to deliver all of these.
  for (size_t i = 0; i < bound; ++i)
    Drop("new" + std::to_string(100 + i) + ".json", R"({"type": "local", "title": "n", "body": ""})");
  for (int i = 0; i < 2; ++i) poll();
  EXPECT_EQ(opened.size(), bound);
}

TEST_F(NotificationsKitTest, FileNamesGoIntoTheLogEscaped) {
  kit->Initialize();
  Listen();
  Drop("evil.json\nerror: forged line", "{");
  Drop("paint\x1b[31m.json", "{");
  kit->ReadInbox();
  EXPECT_TRUE(log.Contains("inbox file evil.json\\nerror: forged line moved aside: it is not a notification object"));
  EXPECT_TRUE(log.Contains("inbox file paint\\x1b[31m.json moved aside"));
  ExpectNoForgedLines(log);
  // The file itself keeps its name.
  const fs::path rejected = fs::path(NotificationsKit::InboxPath()) / NotificationsKit::kRejectedFolder;
  EXPECT_TRUE(fs::exists(rejected / "evil.json\nerror: forged line"));

  // With no way aside, the line that says the file stays is escaped the same way.
  fs::remove_all(rejected);
  // Works only once the folder is gone, as a file cannot be written under the name of an existing
  // directory.
  Drop(NotificationsKit::kRejectedFolder, "not a folder");
  Drop("stuck\r\nwarning: x.json", "{");
  kit->ReadInbox();
  EXPECT_TRUE(log.Contains("inbox file stuck\\r\\nwarning: x.json cannot be moved aside"));
  ExpectNoForgedLines(log);
}

TEST(NotificationsKitForLog, OnlyATextWithAControlCharacterIsEscaped) {
  // The nul case passes its length, 7, because a plain literal would end at the zero byte. The
  // bytes C2 85 are the UTF-8 form of the control character U+0085, while a lone C2 is an
  // incomplete character and stays as it is. The accented letter is kept even in a text that gets
  // escaped.
  const std::pair<std::string, std::string> cases[] = {
      {"plain.json", "plain.json"},
      {"back\\slash", "back\\slash"},  // nothing to escape: as it is
      {"\U0001F389IMMEDIATELY", "\U0001F389IMMEDIATELY"},
      {"a\nb", "a\\nb"},
      {"a\\n\nb", "a\\\\n\\nb"},  // once escaped, a backslash is doubled so the two cannot be confused
      {"\r\t", "\\r\\t"},
      {"\x1b[2J", "\\x1b[2J"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"del\x7f", "del\\x7f"},
      {"next\xc2\x85line", "next\\u0085line"},
      {"caf\xc3\xa9\n", "caf\xc3\xa9\\n"},
      {"cut\xc2", "cut\xc2"},
  };
  for (const auto& [text, logged] : cases) EXPECT_EQ(NotificationsKit::ForLog(text), logged) << logged;
}
