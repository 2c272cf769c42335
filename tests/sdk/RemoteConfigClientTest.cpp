/*
 * Tests a remote-config client against an HTTP server on the loopback address. A document passes
 * through two stages: FetchAsync obtains it from the network or the cache file, and ActivateAsync
 * makes its values visible to the typed getters, which otherwise fall back to the defaults.
 * Outcomes arrive while the engine is stepped, so the helpers step until one is there. Each test
 * has its own server and cache folder, but they share one clock that only moves forward.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/log/Log.h"
#include "sdk/remoteconfig/RemoteConfigClient.h"
#include "sdk/support/StepUntil.h"

using sdk::RemoteConfigClient;
using sdk::RemoteConfigFetchInfo;
using sdk::RemoteConfigTask;
using Status = RemoteConfigFetchInfo::Status;
using Reason = RemoteConfigFetchInfo::Reason;
using std::chrono::seconds;

namespace {

// A loopback remote-config document: every GET answers the status, headers and body set last; hold()
// keeps requests waiting until release().
class DocumentServer {
 public:
  DocumentServer() {
    server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      // Counted before the wait, so a request being held already shows in hits. The counter is
      // atomic because the handler runs on a server thread while the test reads it.
      ++hits;
      std::unique_lock lock(mutex_);
      // Waiting gives up the mutex, so Answer and release can still take it. The status and body
      // are read afterwards, so a held request gets whatever is set when it goes on.
      released_.wait(lock, [this] { return !holding_; });
      res.status = status_;
      if (!retryAfter_.empty()) res.set_header("Retry-After", retryAfter_);
      res.set_content(body_, "application/json");
    });
    // Binding first settles the port that url() reports. The constructor then waits until the
    // server runs, so a test can send a request straight away.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~DocumentServer() {
    // Comes first because a handler still waiting would keep the server thread from ending, and
    // join would hang.
    release();
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }
  // Leaving out retryAfter clears the value of an earlier call, so the header is no longer sent.
  void Answer(int status, std::string body, std::string retryAfter = "") {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
    retryAfter_ = std::move(retryAfter);
  }
  void hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      holding_ = false;
    }
    released_.notify_all();
  }
  std::atomic<int> hits{0};

 private:
  httplib::Server server_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool holding_ = false;
  int status_ = 200;
  std::string body_ = R"({"entries": {}})";
  std::string retryAfter_;
  int port_ = 0;
  std::thread thread_;
};

// Tests add to this and none sets it back, so expected times must be worked out from g_now and not
// from its starting value.
engine::WallClock::TimePoint g_now = engine::WallClock::TimePoint(seconds(1'800'000'000));

class RemoteConfigClientTest : public ::testing::Test {
 protected:
  // Setting no_proxy is meant to keep loopback requests away from a proxy configured in the
  // environment.
  void SetUp() override {
    engine::Log::SetStderr(false);
    ::setenv("no_proxy", "127.0.0.1", 1);
    engine::WallClock::Set([] { return g_now; });
    // mkdtemp replaces the X characters in place, so it needs a writable string and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "remote-config-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    engine::WallClock::Set({});
    engine::Log::SetStderr(true);
    std::filesystem::remove_all(folder);
  }

  // Clients made in the same test share the folder, so a later one finds the cache file an earlier
  // one wrote, as after a restart.
  std::unique_ptr<RemoteConfigClient> MakeClient(std::string url) {
    return std::make_unique<RemoteConfigClient>(sdk::RemoteConfigSettings{std::move(url), folder}, engine.mainThread());
  }
  // Fetches and waits for the outcome.
  std::optional<RemoteConfigTask> Fetch(RemoteConfigClient& client, seconds expiry = seconds(3600)) {
    // Stays empty if no outcome arrives in time, and an empty optional is unequal to every task
    // value, so the caller's check fails too.
    std::optional<RemoteConfigTask> outcome;
    client.FetchAsync(expiry, [&](RemoteConfigTask t) { outcome = t; });
    EXPECT_FALSE(outcome) << "never inside the call";
    EXPECT_TRUE(sdk_test::StepUntil(engine, [&] { return outcome.has_value(); }));
    return outcome;
  }
  bool Activate(RemoteConfigClient& client) {
    std::optional<bool> activated;
    client.ActivateAsync([&](bool a) { activated = a; });
    EXPECT_TRUE(sdk_test::StepUntil(engine, [&] { return activated.has_value(); }));
    // A wait that runs out also returns false; the failed expectation above tells it from having
    // nothing new to activate.
    return activated.value_or(false);
  }

  engine::Engine engine;
  DocumentServer server;
  std::string folder;
};

TEST_F(RemoteConfigClientTest, TypedReadsOfTheDefaultsNeverThrow) {
  auto client = MakeClient("");
  bool done = false;
  // The whole text must be a number that fits: "1.5" is not cut down to 1, and the 20-digit value,
  // too large for 64 bits, gives 0 and not the nearest limit. A bool is true here for "TRUE" and
  // "1".
  client->SetDefaultsAsync({{"n", "42"}, {"neg", "-7"}, {"word", "abc"}, {"half", "1.5"}, {"on", "TRUE"},
                            {"one", "1"}, {"off", "no"}, {"big", "99999999999999999999"}},
                           [&](RemoteConfigTask) { done = true; });
  EXPECT_FALSE(done);
  engine.Step(sdk_test::kFrameUs);
  EXPECT_TRUE(done);
  EXPECT_EQ(client->GetLong("n"), 42);
  EXPECT_EQ(client->GetLong("neg"), -7);
  EXPECT_EQ(client->GetLong("word"), 0);
  EXPECT_EQ(client->GetLong("half"), 0);
  EXPECT_EQ(client->GetLong("big"), 0);
  EXPECT_EQ(client->GetLong("missing"), 0);
  EXPECT_TRUE(client->GetBool("on"));
  EXPECT_TRUE(client->GetBool("one"));
  EXPECT_FALSE(client->GetBool("off"));
  EXPECT_FALSE(client->GetBool("word"));
  EXPECT_FALSE(client->GetBool("missing"));
  EXPECT_EQ(client->GetString("word"), "abc");
  EXPECT_EQ(client->GetString("missing"), "");
}

TEST_F(RemoteConfigClientTest, AFetchedDocumentIsActiveOnlyAfterActivationAndIsCachedWithItsTime) {
  auto client = MakeClient(server.url());
  client->SetDefaultsAsync({{"mode", "0"}, {"name", "built-in"}}, nullptr);
  server.Answer(200, R"({"entries": {"mode": "3", "extra": "yes"}})");
  EXPECT_EQ(Fetch(*client), RemoteConfigTask::Completed);
  EXPECT_EQ(client->info().lastFetchStatus, Status::Success);
  EXPECT_EQ(client->info().fetchTime, g_now);
  EXPECT_EQ(client->GetLong("mode"), 0) << "not active yet";
  EXPECT_TRUE(Activate(*client));
  EXPECT_EQ(client->GetLong("mode"), 3);
  EXPECT_EQ(client->GetString("name"), "built-in") << "a key the document lacks keeps its default";
  EXPECT_FALSE(Activate(*client)) << "nothing new to activate";

  // A new client (the next run) within the hour answers from the cache without the network.
  const auto fetchedAt = g_now;
  // One second short of the default expiry of 3600 seconds, so the cached copy is still fresh.
  g_now += seconds(3599);
  auto next = MakeClient(server.url());
  EXPECT_EQ(Fetch(*next), RemoteConfigTask::Completed);
  EXPECT_EQ(server.hits, 1);
  // The cache keeps the time of the original fetch, so being served from it does not extend a
  // document's life.
  EXPECT_EQ(next->info().fetchTime, fetchedAt);
  // A document from the cache has to be activated in the new client just like one from the
  // network.
  EXPECT_TRUE(Activate(*next));
  EXPECT_EQ(next->GetLong("mode"), 3);

  // Past the hour the document is fetched again.
  g_now += seconds(1);
  // The age is now exactly 3600 seconds. A copy as old as the expiry is already stale; only a
  // younger one is served.
  server.Answer(200, R"({"entries": {"mode": "4"}})");
  auto later = MakeClient(server.url());
  EXPECT_EQ(Fetch(*later), RemoteConfigTask::Completed);
  EXPECT_EQ(server.hits, 2);
  Activate(*later);
  EXPECT_EQ(later->GetLong("mode"), 4);
}

TEST_F(RemoteConfigClientTest, A429ThrottlesUntilRetryAfterWithoutAskingAgain) {
  auto client = MakeClient(server.url());
  server.Answer(429, "slow down", "120");
  EXPECT_EQ(Fetch(*client), RemoteConfigTask::Faulted);
  EXPECT_EQ(client->info().lastFetchStatus, Status::Failure);
  EXPECT_EQ(client->info().lastFetchFailureReason, Reason::Throttled);
  EXPECT_EQ(client->info().throttledEndTime, g_now + seconds(120));
  // The server would now answer properly, so the failure at 119 seconds comes from the client
  // itself.
  server.Answer(200, R"({"entries": {"k": "v"}})");
  g_now += seconds(119);
  EXPECT_EQ(Fetch(*client), RemoteConfigTask::Faulted);
  EXPECT_EQ(client->info().lastFetchFailureReason, Reason::Throttled);
  EXPECT_EQ(server.hits, 1) << "no request while throttled";
  // At exactly 120 seconds the clock equals throttledEndTime and requests are allowed again.
  g_now += seconds(1);
  EXPECT_EQ(Fetch(*client), RemoteConfigTask::Completed);
}

TEST_F(RemoteConfigClientTest, EveryOtherFailureIsAnErrorAndKeepsTheDefaults) {
  // The 500 carries a valid document, so the status alone must fail it. The 200 answers fail on
  // content: not JSON, cut off, a value that is not a string, and no entries.
  struct Case {
    int status;
    const char* body;
  } cases[] = {{500, R"({"entries": {"k": "remote"}})"}, {404, "none"}, {200, "<html>error</html>"},
               {200, R"({"entries": {"k": "re)"}, {200, R"({"entries": {"k": ["a"]}})"}, {200, R"({"other": 1})"}};
  for (const Case& c : cases) {
    auto client = MakeClient(server.url());
    client->SetDefaultsAsync({{"k", "default"}}, nullptr);
    server.Answer(c.status, c.body);
    EXPECT_EQ(Fetch(*client), RemoteConfigTask::Faulted) << c.status << " " << c.body;
    EXPECT_EQ(client->info().lastFetchStatus, Status::Failure);
    EXPECT_EQ(client->info().lastFetchFailureReason, Reason::Error);
    // Tries to activate after the failure, to show that nothing from the bad answer was kept for
    // later use.
    Activate(*client);
    EXPECT_EQ(client->GetString("k"), "default");
  }
  auto offline = MakeClient("");
  EXPECT_EQ(Fetch(*offline), RemoteConfigTask::Faulted);
  EXPECT_EQ(offline->info().lastFetchFailureReason, Reason::Error);
  // Six cases made one request each, and the client without an address added none.
  EXPECT_EQ(server.hits, 6) << "no address, no request";
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder) / RemoteConfigClient::kCacheFile));
}

// A cache file whose fetch time the clock cannot hold is refused whole (reading it overflowed); one
// just inside the range is served.
TEST_F(RemoteConfigClientTest, ACachedFetchTimeOutsideTheClocksRangeIsRefused) {
  // 170000000000000 ms is 1.7e11 seconds, while a 64-bit count of nanoseconds ends near 9.2e9. The
  // next two are the largest signed and unsigned 64-bit values, and -1 lies before the epoch. The
  // last is one second before the clock's starting value.
  struct Case {
    const char* fetchTime;
    bool served;
  } cases[] = {{"170000000000000", false}, {"9223372036854775807", false}, {"18446744073709551615", false},
               {"-1", false}, {"1799999999000", true}};
  for (const Case& c : cases) {
    const std::string text = std::string(R"({"fetch_time_ms": )") + c.fetchTime + R"(, "entries": {"k": "cached"}})";
    std::ofstream(std::filesystem::path(folder) / RemoteConfigClient::kCacheFile, std::ios::trunc) << text;
    auto client = MakeClient("");
    client->SetDefaultsAsync({{"k", "default"}}, nullptr);
    // With no address only the cache can complete the fetch. The expiry is 100 years, about 3.15e9
    // seconds, so even a time near the epoch, some 1.8e9 seconds ago, is not refused for its age.
    EXPECT_EQ(Fetch(*client, seconds(24L * 3600 * 365 * 100)),
              c.served ? RemoteConfigTask::Completed : RemoteConfigTask::Faulted) << c.fetchTime;
    Activate(*client);
    EXPECT_EQ(client->GetString("k"), c.served ? "cached" : "default") << c.fetchTime;
  }
}

TEST_F(RemoteConfigClientTest, AFetchWhileOneIsUnderWayFailsAsPendingAndTheFirstGoesOn) {
  auto client = MakeClient(server.url());
  server.Answer(200, R"({"entries": {"k": "v"}})");
  // Held before the first fetch, so that it cannot finish before the second one is made.
  server.hold();
  std::optional<RemoteConfigTask> first, second;
  client->FetchAsync(seconds(0), [&](RemoteConfigTask t) { first = t; });
  client->FetchAsync(seconds(0), [&](RemoteConfigTask t) { second = t; });
  EXPECT_TRUE(sdk_test::StepUntil(engine, [&] { return second.has_value(); }));
  EXPECT_EQ(second, RemoteConfigTask::Faulted);
  // Still the state of the first fetch: turning the second away does not overwrite it with a
  // failure.
  EXPECT_EQ(client->info().lastFetchStatus, Status::Pending);
  EXPECT_FALSE(first);
  server.release();
  EXPECT_TRUE(sdk_test::StepUntil(engine, [&] { return first.has_value(); }));
  EXPECT_EQ(first, RemoteConfigTask::Completed);
  EXPECT_EQ(client->info().lastFetchStatus, Status::Success);
}

TEST_F(RemoteConfigClientTest, ADestroyedClientDropsItsResults) {
  auto client = MakeClient(server.url());
  bool called = false;
  client->FetchAsync(seconds(0), [&](RemoteConfigTask) { called = true; });
  client->ActivateAsync([&](bool) { called = true; });
  // Destroyed before any step, with a fetch and an activation outstanding. The five steps that
  // follow give a late callback the chance to show itself.
  client.reset();
  for (int i = 0; i < 5; ++i) engine.Step(sdk_test::kFrameUs);
  EXPECT_FALSE(called);
}

}  // namespace
