// The game's HTTP clients against the local services server misbehaving in each of its hostile ways:
// every request ends (within its limits) as a failure, or as a small success for well-formed JSON of the
// wrong types; no reply is held past its byte budget, and what the clients keep is left as it was.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "foundation/clock/WorldTimeApi.h"
#include "sdk/analytics/EventCollector.h"
#include "sdk/http/HttpClient.h"
#include "sdk/support/HostileModes.h"
#include "tools/services/ServicesServer.h"

using tools::HostileMode;
using tools::ServicesServer;

namespace {

constexpr int64_t kFrame = 10000;  // 0.01 s
// A wall-clock bound on each client's outcome, well past every limit the clients set themselves.
constexpr auto kPatience = std::chrono::seconds(40);

class HostileServerTest : public ::testing::TestWithParam<HostileMode> {
 protected:
  void SetUp() override {
    ::setenv("no_proxy", "127.0.0.1", 1);  // a proxy in the environment must not take loopback requests
    engine::Log::SetStderr(false);
    server.SetHostile(GetParam());
    ASSERT_GT(server.Start(), 0);
  }

  // Steps frames until done() holds or the patience runs out; true when it held.
  template <class Done>
  bool StepUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      eng.Step(kFrame);
      std::this_thread::yield();
    }
    return done();
  }

  bool Hostile() const { return GetParam() != HostileMode::WrongTypes; }

  sdk_test::TrickleReplyCap limit{GetParam()};
  engine::Preferences prefs;  // in memory
  engine::Engine eng;
  ServicesServer server{ServicesServer::Options{}};
};

TEST_P(HostileServerTest, HttpClientEndsEveryRequestWithinItsBudget) {
  limit.Reset();  // the request's own total timeout is what this test reads
  const long peakBefore = sdk_test::PeakBytes();
  sdk::HttpClient client;
  sdk::HttpRequest request = sdk::HttpRequest::Get(server.BaseUrl() + "/remote-config");
  request.maxBytes = 64 * 1024;
  request.totalTimeoutSeconds = 1.5;  // the trickle would outlast the read timeout for hours
  std::optional<sdk::HttpResult> result;
  client.Send(eng.mainThread(), request, [&](const sdk::HttpResult& r) { result = r; });
  ASSERT_TRUE(StepUntil([&] { return result.has_value(); })) << "the request never ended";
  EXPECT_EQ(result->ok(), !Hostile()) << result->error;
  EXPECT_LE(result->body.size(), request.maxBytes);
  if (GetParam() == HostileMode::TrickleReply) {
    EXPECT_NE(result->error.find("took longer than 1.5 s"), std::string::npos) << result->error;
  }
  if (!Hostile()) {
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, tools::HostileListener::WrongTypesBody("/remote-config"));
  }
  // A client that held the 100 MB body, or the endless headers, would show here.
  if (sdk_test::kMeasuresMemory) {
    EXPECT_LT(sdk_test::PeakBytes() - peakBefore, sdk_test::kHostileMemoryBound);
  }
}

TEST_P(HostileServerTest, WebClockKeepsTheDeviceTimeAndTheStoredDay) {
  prefs.SetString("LastDay", "06/14/2023 08:00:00");
  engine::GameObject* o = eng.CreateObject("WorldTimeApi");
  o->SetActive(false);
  auto* clock = o->AddComponent<WorldTimeApi>();
  clock->apiUrl = server.BaseUrl();
  o->SetActive(true);
  eng.Step(kFrame);  // the first frame sends the request
  ASSERT_TRUE(StepUntil([&] { return !clock->requestPending(); })) << "the request never ended";
  EXPECT_FALSE(clock->IsTimeLodaed());
  EXPECT_EQ(prefs.GetString("LastDay"), "06/14/2023 08:00:00");
}

TEST_P(HostileServerTest, CollectorKeepsWhatItCouldNotDeliverAndSendsItLater) {
  sdk::EventCollector collector(server.BaseUrl() + "/collect", 1000);
  // The collector runs on the analytics worker (here a thread of the test's own), which must come back.
  auto sent = std::async(std::launch::async,
                         [&] { collector.Send(R"([{"name": "level_start"}, {"name": "level_win"}])", 2); });
  if (sent.wait_for(kPatience) != std::future_status::ready) {
    server.Stop();  // wakes the worker, so the test can end
    FAIL() << "the collector's send never ended";
  }
  EXPECT_EQ(collector.keptEvents(), Hostile() ? 2u : 0u);

  server.SetHostile(HostileMode::None);
  collector.Send(R"([{"name": "ad_request"}])", 1);
  EXPECT_EQ(collector.keptEvents(), 0u);
  const auto events = server.CollectedEvents();
  ASSERT_EQ(events.size(), Hostile() ? 3u : 1u);
  EXPECT_EQ(events.back()["name"], "ad_request");
  if (Hostile()) {
    EXPECT_EQ(events.front()["name"], "level_start");
  }
}

INSTANTIATE_TEST_SUITE_P(EachWay, HostileServerTest,
                         sdk_test::kEveryHostileWay, sdk_test::HostileTestName());

// The server itself: switching ways keeps the port and the data, and a well-behaved server follows.
TEST(HostileServerSwitchTest, SwitchingKeepsThePortAndTheDatabase) {
  ServicesServer server{ServicesServer::Options{}};
  const int port = server.Start();
  ASSERT_GT(port, 0);
  server.SetDatabaseValue("a", "1");
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(5);
  server.SetHostile(HostileMode::WrongTypes);
  EXPECT_EQ(server.BaseUrl(), "http://127.0.0.1:" + std::to_string(port));
  auto wrong = client.Get("/db/a.json");
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->body, tools::HostileListener::WrongTypesBody("/db/a.json"));
  server.SetHostile(HostileMode::None);
  auto served = client.Get("/db/a.json");
  ASSERT_TRUE(served);
  EXPECT_EQ(served->body, "1");
  server.Stop();
}

}  // namespace
