/*
 * Checks the analytics client from outside, by what lands in its event file and what a collector
 * receives over HTTP. TempFolder provides a directory and parses the written lines back, and
 * Collector is a small local server on its own thread that can refuse posts on demand. The fixture
 * holds the wall clock still, so whole records can be compared as text. The client works in the
 * background, so a test logs events, calls Flush or ends the client, and only then reads; what is
 * logged between two flushes is expected as one batch.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/analytics/EventCollector.h"
#include "sdk/support/LoopbackPort.h"

using sdk::AnalyticsClient;
using sdk::AnalyticsParameter;
using sdk::AnalyticsSettings;
using sdk::DependencyStatus;
using sdk::EventCollector;
using Json = nlohmann::ordered_json;

namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "analytics-kit-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X characters, so it needs the string's own
    // writable buffer.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    // The overload with an error code is used so that a failed removal does not throw out of a
    // destructor.
    fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::vector<Json> Lines(const char* name = "analytics.jsonl") const {
    std::vector<Json> lines;
    // A file that does not exist gives no lines and no error, so tests check the size before they
    // index. A line that is not valid JSON throws and fails the test. The ordered Json type keeps
    // the keys as written, which the comparisons of dump() rely on.
    std::ifstream in(path_ + "/" + name);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }

 private:
  std::string path_;
};

// A loopback collector that takes JSON arrays at /events, or refuses them with 503 while failing.
class Collector {
 public:
  Collector() {
    // Runs on the server's threads while the test thread calls FailNext and Batches, hence the
    // lock around the counter and the bodies. A refused post uses up one failure and leaves no
    // body behind, so Batches lists accepted posts only.
    server_.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      if (failing_ > 0) {
        --failing_;
        res.status = 503;
        return;
      }
      bodies_.push_back(Json::parse(req.body));
      res.status = 204;
    });
    // The system picks a free port, and binding before the thread starts means that the number is
    // known by the time url() is called.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The constructor then waits until the server runs, so a client can post at once and the
    // destructor does not call stop() on a server that has yet to start.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~Collector() {
    // Makes the listening call return; without it the join below would wait forever.
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
  void FailNext(int count) {
    std::lock_guard lock(mutex_);
    // Replaces the count and does not add to it, so FailNext(0) ends a run of failures early.
    failing_ = count;
  }
  // The event names of each batch received, in order.
  std::vector<std::vector<std::string>> Batches() const {
    std::lock_guard lock(mutex_);
    std::vector<std::vector<std::string>> names;
    for (const Json& body : bodies_) {
      names.emplace_back();
      // Expects events only: a user property record has no "name" key, and looking up a missing
      // key in a const value is not allowed by the JSON library.
      for (const Json& record : body) names.back().push_back(record["name"]);
    }
    return names;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Json> bodies_;
  int failing_ = 0;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

class AnalyticsClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    // The clock and the log's stderr switch are shared by the whole process, so TearDown has to
    // put both back or later tests would run with them.
    engine::WallClock::Set([] { return engine::WallClock::TimePoint(std::chrono::milliseconds(1767225600123)); });
  }
  void TearDown() override {
    engine::WallClock::Set(nullptr);
    engine::Log::SetStderr(true);
  }
  AnalyticsSettings Settings() const {
    AnalyticsSettings s;
    s.folder = folder.path();
    return s;
  }
  TempFolder folder;
};

TEST_F(AnalyticsClientTest, EventsAndPropertiesAreJsonLinesWithTimeNameAndTypedParameters) {
  {
    // The inner block ends the client before the last check, which is how the event logged after
    // Flush gets to the file.
    AnalyticsClient client(Settings());
    client.LogEvent("level_show", {{"level", std::string("3")}, {"count", int64_t{-1}}, {"value", 0.5}});
    client.LogEvent("banner_show");
    client.SetUserProperty("user_first_open_time", "1767225600");
    client.Flush();
    std::vector<Json> lines = folder.Lines();
    ASSERT_EQ(lines.size(), 3u) << "all written once Flush returns";
    EXPECT_EQ(lines[0].dump(),
              R"({"time":1767225600123,"name":"level_show","params":{"level":"3","count":-1,"value":0.5}})");
    EXPECT_TRUE(lines[0]["params"]["count"].is_number_integer());
    EXPECT_TRUE(lines[0]["params"]["value"].is_number_float());
    EXPECT_EQ(lines[1].dump(), R"({"time":1767225600123,"name":"banner_show","params":{}})");
    EXPECT_EQ(lines[2].dump(),
              R"({"time":1767225600123,"user_property":"user_first_open_time","value":"1767225600"})");
    client.LogEvent("after_flush");
  }
  EXPECT_EQ(folder.Lines().size(), 4u) << "what is queued is written when the client ends";
}

TEST_F(AnalyticsClientTest, BadUtf8IsWrittenWithReplacementCharacters) {
  AnalyticsClient client(Settings());
  // 0xff can never occur in UTF-8, and 0xc3 opens a two-byte character that "(" does not continue.
  // Each of the two bytes becomes one U+FFFD, written EF BF BD, and the bracket itself is kept.
  client.LogEvent("notification_click", {{"title", std::string("ok\xff\xc3(")}, {"body", std::string("line\nbreak")}});
  client.Flush();
  std::vector<Json> lines = folder.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["params"]["title"], "ok\xEF\xBF\xBD\xEF\xBF\xBD(");
  EXPECT_EQ(lines[0]["params"]["body"], "line\nbreak") << "escaped in JSON, so still one line";
}

TEST_F(AnalyticsClientTest, TheFileRollsBeforeItWouldPassItsSize) {
  AnalyticsSettings settings = Settings();
  // Written compactly, a line takes 61 bytes here, or 63 with a two-digit index. Six lines make
  // 366 bytes and a seventh would make 427, so the file rolls once: event_0 to event_5 in the old
  // file, event_6 to event_11 with 370 bytes in the new one. More events or a smaller limit would
  // roll again, and the checks below read just one rolled file.
  settings.rollBytes = 400;
  AnalyticsClient client(settings);
  for (int i = 0; i < 12; ++i) {
    client.LogEvent("event_" + std::to_string(i), {{"index", int64_t{i}}});
    client.Flush();  // one batch each
  }
  std::vector<Json> rolled = folder.Lines("analytics.1.jsonl");
  std::vector<Json> current = folder.Lines();
  ASSERT_FALSE(rolled.empty());
  ASSERT_FALSE(current.empty());
  EXPECT_LE(fs::file_size(folder.path() + "/analytics.jsonl"), 400u);
  EXPECT_LE(fs::file_size(folder.path() + "/analytics.1.jsonl"), 400u);
  EXPECT_EQ(current.back()["name"], "event_11");
  EXPECT_EQ(rolled.back()["params"]["index"].get<int>() + 1, current.front()["params"]["index"].get<int>())
      << "the rolled file ends where the new one starts";
}

TEST_F(AnalyticsClientTest, TheCheckReportsOnTheNextDrainAndFailsOnlyForAnUnwritableFile) {
  engine::Engine engine;
  std::vector<DependencyStatus> seen;
  AnalyticsClient::CheckDependenciesAsync(folder.path() + "/new/folder", engine.mainThread(),
                                          [&](DependencyStatus s) { seen.push_back(s); });
  EXPECT_TRUE(seen.empty()) << "never inside the call";
  // A plain file in the middle of the path makes the folder impossible to create whatever rights
  // the user has; taking away write permission would not stop root.
  std::ofstream(folder.path() + "/plain") << "a file, not a folder";
  AnalyticsClient::CheckDependenciesAsync(folder.path() + "/plain/sub", engine.mainThread(),
                                          [&](DependencyStatus s) { seen.push_back(s); });
  // One frame delivers both results on the main thread, in the order of the calls. The first check
  // also creates the missing folders and the event file, as the last expectation shows.
  engine.Step(10000);
  EXPECT_EQ(seen, (std::vector<DependencyStatus>{DependencyStatus::Available, DependencyStatus::EventFileNotWritable}));
  EXPECT_STREQ(sdk::DependencyStatusName(DependencyStatus::EventFileNotWritable), "EventFileNotWritable");
  EXPECT_TRUE(fs::exists(folder.path() + "/new/folder/analytics.jsonl"));
}

// A collector that takes the connection and never answers (a listener that never accepts: the system
// accepts for it) may not hold the program's exit. The exit's flush, or the client's end with events
// still queued, waits for it only briefly, well inside the 2 s of its post's own timeouts, and every
// event is in the file.
TEST_F(AnalyticsClientTest, ACollectorThatNeverAnswersHoldsTheExitOnlyBriefly) {
  for (const bool exitFlush : {true, false}) {
    SCOPED_TRACE(exitFlush ? "the exit's flush, then the end" : "the end alone");
    // Each round has a folder of its own, so the second does not count the first one's three
    // lines.
    TempFolder eventFolder;
    LoopbackPort silent;
    silent.Listen();
    AnalyticsSettings settings = Settings();
    settings.folder = eventFolder.path();
    settings.collectorUrl = "http://127.0.0.1:" + std::to_string(silent.port()) + "/events";
    auto client = std::make_unique<AnalyticsClient>(settings);
    client->LogEvent("level_start");
    client->Flush(std::chrono::milliseconds(1));  // its post is cut off at once: a kept batch to send
    client->LogEvent("level_win");
    client->LogEvent("app_quit");
    // Taken after the short flush above, so only the exit is timed: the flush with its limit, if
    // there is one, and the client's end.
    const auto started = std::chrono::steady_clock::now();
    if (exitFlush) {
      client->Flush(AnalyticsClient::kExitSendWait);
      EXPECT_EQ(eventFolder.Lines().size(), 3u) << "all in the file once the exit's flush returns";
    }
    client.reset();
    // One second lies well below the post's own timeouts, so an exit that waited for those would
    // fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(eventFolder.Lines().size(), 3u);
  }
}

TEST_F(AnalyticsClientTest, AnAnsweringCollectorStillGetsTheEventsQueuedAtTheEnd) {
  Collector collector;
  AnalyticsSettings settings = Settings();
  settings.collectorUrl = collector.url();
  {
    AnalyticsClient client(settings);
    client.LogEvent("a");
    client.Flush(AnalyticsClient::kExitSendWait);
    // No flush follows, so only the client's end can send this one, and the block closes before
    // the batches are read.
    client.LogEvent("b");
  }
  EXPECT_EQ(collector.Batches(), (std::vector<std::vector<std::string>>{{"a"}, {"b"}}));
}

TEST(EventCollectorTest, OnlyHttpAddressesOfHostPortAndPathAreTaken) {
  struct Case {
    const char* url;
    bool valid;
  };
  // The pairs mark the edges of the rule. Ports run from 1 to 65535, so 0, 65536 and an empty port
  // are refused; the scheme must be lower-case http or https; an IPv6 host needs its closing
  // bracket; the path may be left out, but a user name, a query, a fragment or white space
  // anywhere is refused.
  const Case cases[] = {
      {"http://127.0.0.1:8080/events", true}, {"https://collect.example.org", true},
      {"http://localhost/a/b-c_d.e~f", true},  {"http://[::1]:9000/", true},
      {"http://host:65535", true},              {"ftp://host/", false},
      {"http://", false},                       {"http://host:0/", false},
      {"http://host:65536/", false},            {"http://host:/", false},
      {"http://user@host/", false},             {"http://host/path?query", false},
      {"http://host/a b", false},               {"http://host/#frag", false},
      {"HTTP://host/", false},                  {" http://host/", false},
      {"http://host\n/", false},                {"http://[::1/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(EventCollector::IsValidAddress(c.url), c.valid) << c.url;
}

TEST_F(AnalyticsClientTest, ARefusedCollectorAddressIsOneLogLineAndEventsStillReachTheFile) {
  // Must exist before the client, because the address is judged, and the line logged, while the
  // client is being constructed.
  engine::LogCapture log;
  AnalyticsSettings settings = Settings();
  settings.collectorUrl = "ftp://127.0.0.1/events";
  AnalyticsClient client(settings);
  EXPECT_FALSE(client.hasCollector());
  int refusals = 0;
  // Each line that contains the address adds one, so a second report of the same refusal would
  // fail the test as much as a missing one.
  for (const std::string& line : log.lines()) refusals += line.find("ftp://127.0.0.1/events") != std::string::npos;
  EXPECT_EQ(refusals, 1);
  client.LogEvent("banner_show");
  client.Flush();
  EXPECT_EQ(folder.Lines().size(), 1u);
}

TEST_F(AnalyticsClientTest, ACollectorThatFailsOnceGetsTheKeptBatchFirstOnTheNextTry) {
  Collector collector;
  AnalyticsSettings settings = Settings();
  settings.collectorUrl = collector.url();
  AnalyticsClient client(settings);
  ASSERT_TRUE(client.hasCollector());
  client.LogEvent("a1");
  client.LogEvent("a2");
  client.Flush();
  // Refuses just the post of "b". At the next flush that batch goes out first and "c" follows in a
  // post of its own: kept batches retain their order and are not merged with newer events.
  collector.FailNext(1);
  client.LogEvent("b");
  client.Flush();
  EXPECT_EQ(collector.Batches().size(), 1u) << "the failed batch is kept, not received";
  client.LogEvent("c");
  client.Flush();
  EXPECT_EQ(collector.Batches(), (std::vector<std::vector<std::string>>{{"a1", "a2"}, {"b"}, {"c"}}));
  EXPECT_EQ(folder.Lines().size(), 4u) << "the file has every event whatever the collector does";
}

TEST_F(AnalyticsClientTest, KeptBatchesPastTheLimitLoseTheOldestWithALogLine) {
  Collector collector;
  // Far more refusals than the test makes posts, so nothing gets through until the count is set to
  // 0.
  collector.FailNext(1000);
  AnalyticsSettings settings = Settings();
  settings.collectorUrl = collector.url();
  // The limit counts events, not batches. Three single events fit; the batch of e4 and e5 makes
  // five, so the two oldest, e1 and e2, are dropped and e3 to e5 remain.
  settings.keptEventLimit = 3;
  engine::LogCapture log;
  AnalyticsClient client(settings);
  for (const char* name : {"e1", "e2", "e3"}) {
    client.LogEvent(name);
    client.Flush();
  }
  EXPECT_FALSE(log.Contains("dropped")) << "three kept events are within the limit";
  client.LogEvent("e4");
  client.LogEvent("e5");
  client.Flush();
  EXPECT_TRUE(log.Contains("dropped the 2 oldest unsent"));
  collector.FailNext(0);
  client.LogEvent("e6");
  client.Flush();
  EXPECT_EQ(collector.Batches(), (std::vector<std::vector<std::string>>{{"e3"}, {"e4", "e5"}, {"e6"}}));
}

TEST_F(AnalyticsClientTest, AnAddressWithNoServerIsNoFailure) {
  AnalyticsSettings settings = Settings();
  {
    // Lives only long enough to give a real port. Once the block ends nothing listens there, so
    // the client's connection is refused, and the event must reach the file all the same.
    Collector gone;
    settings.collectorUrl = gone.url();
  }
  AnalyticsClient client(settings);
  client.LogEvent("kept_in_file");
  client.Flush();
  EXPECT_EQ(folder.Lines().size(), 1u);
}

}  // namespace
