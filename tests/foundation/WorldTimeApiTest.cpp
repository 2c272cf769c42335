/*
 * Runs WorldTimeApi against a loopback HTTP server, with the wall clock fixed and the frames
 * stepped by hand. The component starts from the device time and sends its request in the first
 * frame; a later frame applies the outcome, and a bad reply leaves the device time in use with an
 * error in the log. The time it gives is the base last taken plus the real time run since then.
 * Further tests cover the parser, the accepted range of years and the change of day against the
 * stored "LastDay".
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/WallClock.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Preferences.h"
#include "foundation/clock/WorldTimeApi.h"
#include "foundation/clock/CycleDate.h"

using engine::Engine;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

namespace {

constexpr int64_t kFrame = 10000;  // 0.01 s

// Local date and time of a "MM/dd/yyyy HH:mm:ss" text.
LocalDateTime At(const char* text) {
  // A text that cannot be read fails the test but still returns a value, so the empty optional is
  // never dereferenced.
  std::optional<LocalDateTime> t = CycleDate::FromText(text);
  EXPECT_TRUE(t.has_value()) << text;
  return t.value_or(LocalDateTime{});
}

// The machine's zone is UTC in these tests, so the wall clock's time is the device's local time.
engine::WallClock::TimePoint Wall(const char* text) {
  // Carries the count since the epoch over from local time to the wall clock's type unchanged,
  // which is right only while the local offset is zero.
  return engine::WallClock::TimePoint{
      std::chrono::duration_cast<engine::WallClock::TimePoint::duration>(At(text).time_since_epoch())};
}

class WorldTimeApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    ::setenv("no_proxy", "127.0.0.1", 1);  // a proxy in the environment must not take loopback requests
    engine::Log::SetStderr(false);
    // The wall clock stands still, so any progress in the component's time must come from the
    // frames the test steps.
    engine::WallClock::Set([] { return Wall("06/15/2023 12:00:00"); });
  }
  void TearDown() override {
    // The server thread has to be joined before the fixture is destroyed, because destroying a
    // std::thread that is still joinable ends the process.
    StopServer();
    engine::WallClock::Set({});
    engine::Log::SetStderr(true);
  }

  // A loopback time service answering every GET of /api/ip with status and body.
  std::string StartServer(int status, std::string body) {
    // The base address returned below holds only host and port; the component adds the path
    // /api/ip itself.
    server.Get("/api/ip", [this, status, body](const httplib::Request&, httplib::Response& res) {
      // The handler runs on a thread of the server while the test reads the count, hence the
      // atomic.
      ++hits;
      res.status = status;
      res.set_content(body, "application/json");
    });
    // The system picks a free port, and binding before the thread starts means the port is already
    // known when the address is built.
    int port = server.bind_to_any_port("127.0.0.1");
    EXPECT_GT(port, 0);
    serverThread = std::thread([this] { server.listen_after_bind(); });
    // stop() only reaches a server that is running.
    while (!server.is_running()) std::this_thread::yield();
    return "http://127.0.0.1:" + std::to_string(port);
  }
  void StopServer() {
    // Tests that never started a server have no thread to join, and join() on such an object
    // throws.
    if (!serverThread.joinable()) return;
    server.stop();
    serverThread.join();
  }

  WorldTimeApi* Make(const std::string& url) {
    engine::GameObject* o = engine.CreateObject("WorldTimeApi");
    // The object is off until apiUrl is set, so the component wakes with the test's address and
    // not its default.
    o->SetActive(false);
    auto* clock = o->AddComponent<WorldTimeApi>();
    clock->apiUrl = url;
    o->SetActive(true);
    return clock;
  }
  // Steps frames until the request's outcome has been applied (a wall-clock bound, not a sleep).
  void StepUntilAnswered(WorldTimeApi* clock) {
    engine.Step(kFrame);  // the first frame sends the request
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (clock->requestPending() && std::chrono::steady_clock::now() < deadline) {
      engine.Step(kFrame);
      std::this_thread::yield();
    }
    // A failed ASSERT leaves only this helper; the calling test goes on and its own checks then
    // run on an unanswered clock.
    ASSERT_FALSE(clock->requestPending()) << "the request ended within its timeouts";
  }

  engine::Preferences prefs;
  Engine engine;
  httplib::Server server;
  std::thread serverThread;
  std::atomic<int> hits{0};
};

TEST_F(WorldTimeApiTest, AGoodReplySetsTheBaseToItsLocalDateAndTimeWhateverItsZone) {
  engine::LogCapture log;
  std::string url = StartServer(200, R"({"abbreviation":"+07","client_ip":"127.0.0.1",)"
                                     R"("datetime":"2022-10-18T23:59:58.123+07:00","dst":false,)"
                                     R"("raw_offset":25200,"unixtime":1666112398,"utc_offset":"+07:00"})");
  WorldTimeApi* clock = Make(url);
  EXPECT_EQ(clock->GetCurrentDateTime(), At("06/15/2023 12:00:00")) << "the device time until the reply";
  StepUntilAnswered(clock);
  EXPECT_TRUE(clock->IsTimeLodaed());
  EXPECT_EQ(hits.load(), 1);
  EXPECT_TRUE(log.Contains("getting real datetime..."));
  // The time is taken as written: neither is the +07:00 offset applied, which would give 16:59:58
  // in UTC, nor is the fraction .123 kept.
  EXPECT_EQ(clock->GetCurrentDateTime(), At("10/18/2022 23:59:58"));
  // 150 frames of 0.01 s are the 1.5 s expected below.
  for (int i = 0; i < 150; ++i) engine.Step(kFrame);
  EXPECT_EQ(clock->GetCurrentDateTime(), At("10/18/2022 23:59:58") + std::chrono::milliseconds(1500))
      << "the real time since the reply arrived";
}

TEST_F(WorldTimeApiTest, TheTimeAddedIsSinceTheReplyArrivedNotSinceStartUp) {
  std::string url = StartServer(200, R"({"datetime":"2022-10-18T08:00:00+00:00"})");
  for (int i = 0; i < 1000; ++i) engine.Step(kFrame);  // 10 s of the run before the clock exists
  WorldTimeApi* clock = Make(url);
  EXPECT_EQ(clock->GetCurrentDateTime(), At("06/15/2023 12:00:00"))
      << "nor since start-up for the device time";
  StepUntilAnswered(clock);
  // Exact equality holds because the helper stops stepping with the frame that applied the reply,
  // so no time has been added yet.
  EXPECT_EQ(clock->GetCurrentDateTime(), At("10/18/2022 08:00:00"));
}

TEST_F(WorldTimeApiTest, AStallInTheWindowIsNotLostFromTheClock) {
  // The window's loop: frames measured on the monotonic clock, with a 3 s stall among them.
  int64_t monotonicUs = 0;
  engine::FrameClock frames = engine::FrameClock::Measured([&monotonicUs] { return monotonicUs; });
  // With no address there is no request, so the device time stays the base for the whole test.
  WorldTimeApi* clock = Make("");
  const LocalDateTime base = clock->GetCurrentDateTime();
  // The lengths add up to 66667 us of short frames and 3000000 us of stall, together 3066667 us.
  for (int64_t lengthUs : {16667, 16667, 3000000, 16667, 16666}) {
    monotonicUs += lengthUs;
    engine::FrameClock::Delta d = frames.Next();
    // The two lengths are passed separately: the component follows the real one, while the game's
    // own time gets the shortened one.
    engine.Step(d.gameUs, d.realUs);
  }
  EXPECT_EQ(clock->GetCurrentDateTime(), base + std::chrono::microseconds(3066667));
  EXPECT_LT(engine.time().timeUs(), 200000) << "while the game's own time skipped the stall";
}

TEST_F(WorldTimeApiTest, TheReplyIsAppliedInALaterFrameNeverInTheOneThatSentIt) {
  std::string url = StartServer(200, R"({"datetime":"2022-10-18T08:00:00+00:00"})");
  WorldTimeApi* clock = Make(url);
  // One frame only: even a reply that arrives very quickly must wait for a later frame, so other
  // components see one time throughout this frame.
  engine.Step(kFrame);
  EXPECT_TRUE(clock->requestPending());
  EXPECT_FALSE(clock->IsTimeLodaed());
}

struct BadReply {
  const char* name;
  int status;
  std::string body;
  const char* logged;  // part of the log line
};

// Adds the parameter to the fixture, so the cases can use its server, its clock and its helpers.
class WorldTimeApiBadReply : public WorldTimeApiTest, public ::testing::WithParamInterface<BadReply> {};

TEST_P(WorldTimeApiBadReply, IsIgnoredWithALogLineAndTheDeviceTimeServes) {
  const BadReply& c = GetParam();
  engine::LogCapture log;
  WorldTimeApi* clock = Make(StartServer(c.status, c.body));
  StepUntilAnswered(clock);
  EXPECT_FALSE(clock->IsTimeLodaed());
  // The number of frames until the reply varies from run to run, so the expected time is worked
  // out from the engine. The clock was made before the first frame, so all of the engine's real
  // time counts.
  EXPECT_EQ(clock->GetCurrentDateTime(),
            At("06/15/2023 12:00:00") + std::chrono::microseconds(engine.time().realtimeUs()))
      << "the device base plus the run's time since it was taken";
  bool found = false;
  // A match at position 0 means that the line starts with "Error: "; the reason must be in that
  // same line, not in another one.
  for (const std::string& line : log.lines())
    found = found || (line.rfind("Error: ", 0) == 0 && line.find(c.logged) != std::string::npos);
  EXPECT_TRUE(found) << "expected an error line with: " << c.logged;
}

// Some replies are sound apart from one thing. "ServerError" has a readable body, so the status
// alone must reject it. "TooLong" is valid JSON behind 102400 spaces, so only its length counts
// against it. The names become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Replies, WorldTimeApiBadReply,
    ::testing::Values(
        BadReply{"NotJson", 200, "<html>time</html>", "not a JSON object"},
        BadReply{"JsonArray", 200, R"(["2022-10-18T08:00:00"])", "not a JSON object"},
        BadReply{"NoDatetime", 200, R"({"utc_datetime":"2022-10-18T08:00:00+00:00"})", "no datetime"},
        BadReply{"DatetimeNotText", 200, R"({"datetime":20221018})", "cannot be read"},
        BadReply{"NoTime", 200, R"({"datetime":"2022-10-18"})", "not a date and time"},
        BadReply{"NoDateAtTheStart", 200, R"({"datetime":"on 2022-10-18 at 08:00:00"})",
                 "not a date and time"},
        BadReply{"February30", 200, R"({"datetime":"2023-02-30T08:00:00+00:00"})", "not a date and time"},
        BadReply{"Month13", 200, R"({"datetime":"2023-13-01T08:00:00+00:00"})", "not a date and time"},
        BadReply{"Hour24", 200, R"({"datetime":"2023-01-01T24:00:00+00:00"})", "not a date and time"},
        // One such reply would stamp a cycle start that real dates never reach again.
        BadReply{"FarFuture", 200, R"({"datetime":"9999-12-31T23:59:59+14:00"})",
                 "lies outside the years 2000 to 2200"},
        BadReply{"AfterTheYear2200", 200, R"({"datetime":"2201-01-01T00:00:00+00:00"})",
                 "lies outside the years 2000 to 2200"},
        BadReply{"BeforeTheYear2000", 200, R"({"datetime":"1999-12-31T23:59:59+00:00"})",
                 "lies outside the years 2000 to 2200"},
        BadReply{"ServerError", 500, R"({"datetime":"2022-10-18T08:00:00+00:00"})", "HTTP status 500"},
        BadReply{"TooLong", 200, std::string(100 * 1024, ' ') + R"({"datetime":"2022-10-18T08:00:00"})",
                 "longer than"}),
    [](const ::testing::TestParamInfo<BadReply>& info) { return std::string(info.param.name); });

TEST_F(WorldTimeApiTest, NoServerKeepsTheDeviceTime) {
  // A port that was free a moment ago and on which nothing listens: the connection is refused.
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0 from this initialisation, which asks the system for any free one; getsockname
  // then tells which it chose.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  engine::LogCapture log;
  // The port is stored in network byte order, so it is converted before it goes into the address.
  WorldTimeApi* clock = Make("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
  StepUntilAnswered(clock);
  EXPECT_FALSE(clock->IsTimeLodaed());
  EXPECT_TRUE(log.Contains("Error: "));
}

TEST_F(WorldTimeApiTest, WithoutAnAddressOrWithAnUnusableOneNoRequestIsMade) {
  // Besides the missing address, these have another scheme, a path after the host, no scheme at
  // all and no host.
  for (const char* url : {"", "ftp://127.0.0.1", "http://127.0.0.1/other/path", "127.0.0.1:80", "http://"}) {
    engine::LogCapture log;
    // Each address gets an engine of its own, so that the single step below is its first frame,
    // the one in which a request would be sent.
    Engine local;
    engine::GameObject* o = local.CreateObject("WorldTimeApi");
    o->SetActive(false);
    auto* clock = o->AddComponent<WorldTimeApi>();
    clock->apiUrl = url;
    o->SetActive(true);
    local.Step(kFrame);
    EXPECT_FALSE(clock->requestPending()) << url;
    EXPECT_FALSE(log.Contains("getting real datetime...")) << url;
  }
}

TEST_F(WorldTimeApiTest, TheAddressIsThePlayersSettingAndEmptyByDefault) {
  ::unsetenv(WorldTimeApi::kUrlVariable);
  EXPECT_EQ(WorldTimeApi::ConfiguredUrl(), "");
  EXPECT_EQ(WorldTimeApi().apiUrl, "");
  ::setenv(WorldTimeApi::kUrlVariable, "http://time.example:8080", 1);
  // The environment is read at each call: the same function gave an empty address a moment ago.
  EXPECT_EQ(WorldTimeApi::ConfiguredUrl(), "http://time.example:8080");
  ::unsetenv(WorldTimeApi::kUrlVariable);
}

TEST(WorldTimeApiParseTest, ReadsTheDateAtTheStartAndTheFirstClockTime) {
  struct Case {
    const char* text;
    const char* expected;  // null: none
  };
  // Both a "T" and a space may separate date and time, and the fraction and offset are ignored.
  // Dates are checked against the calendar, so 29 February passes in 2024 but not in 2023, and
  // month 0 and minute 60 are refused.
  const Case cases[] = {
      {"2022-10-18T23:59:58.123+07:00", "10/18/2022 23:59:58"},
      {"2022-10-18 23:59:58", "10/18/2022 23:59:58"},
      {"2024-02-29T00:00:00-05:00", "02/29/2024 00:00:00"},
      {"2023-02-29T00:00:00", nullptr},
      {"2022-00-10T00:00:00", nullptr},
      {"2022-10-18T23:60:00", nullptr},
      {"2022-10-18", nullptr},
      {"T23:59:58", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<LocalDateTime> parsed = WorldTimeApi::ParseDateTime(c.text);
    if (!c.expected) {
      EXPECT_FALSE(parsed.has_value()) << c.text;
    } else {
      ASSERT_TRUE(parsed.has_value()) << c.text;
      EXPECT_EQ(CycleDate::ToText(*parsed), c.expected) << c.text;
    }
  }
}

TEST(WorldTimeApiReplyTest, TimesFromTheYear2000ThroughTheYear2200AreBelieved) {
  // The year is judged on the date as written. The last entry is already 11:59:59 on 1 January
  // 2201 in UTC, yet it is accepted because its own text says 2200.
  for (const char* datetime : {"2000-01-01T00:00:00+00:00", "2099-06-01T12:00:00+01:00", "2200-12-31T23:59:59-12:00"}) {
    std::string error;
    std::optional<LocalDateTime> time =
        WorldTimeApi::ReadReply(std::string(R"({"datetime":")") + datetime + "\"}", error);
    ASSERT_TRUE(time.has_value()) << datetime << ": " << error;
    // The accepted time is the one ParseDateTime gives, so the range check does not alter it.
    EXPECT_EQ(*time, WorldTimeApi::ParseDateTime(datetime)) << datetime;
  }
}

TEST_F(WorldTimeApiTest, DayPassComparesWholeCalendarDates) {
  struct Case {
    const char* lastDay;  // null: no "LastDay"
    const char* now;
    bool newDay;
  };
  const Case cases[] = {
      {nullptr, "06/15/2023 12:00:00", false},
      {"06/15/2023 00:00:01", "06/15/2023 23:59:59", false},
      {"06/15/2023 23:59:59", "06/16/2023 00:00:00", true},
      {"10/05/2022 09:00:00", "11/05/2022 09:00:00", true},  // the same day number a month later
      {"01/31/2023 22:00:00", "02/01/2023 06:00:00", true},  // across a month end
      {"02/28/2023 22:00:00", "03/01/2023 06:00:00", true},
      {"02/28/2024 22:00:00", "02/29/2024 06:00:00", true},  // a leap day
      {"12/31/2022 23:30:00", "01/01/2023 00:30:00", true},  // across a year end
      {"05/05/2022 10:00:00", "05/05/2023 10:00:00", true},  // the same day a year later
      {"not a date", "06/15/2023 12:00:00", true},           // unreadable: a fresh day
  };
  // A missing "LastDay" means that no day has passed. Otherwise year, month and day are compared
  // together, so one second across midnight is a new day and almost 24 hours within one date is
  // not.
  for (const Case& c : cases) {
    // New preferences for each row, so a "LastDay" from the row before cannot affect this one.
    engine::Preferences store;
    if (c.lastDay) store.SetString("LastDay", c.lastDay);
    const char* now = c.now;
    engine::WallClock::Set([now] { return Wall(now); });
    Engine local;
    // No frame is stepped, so DayPass works from the device time set just above.
    auto* clock = local.CreateObject("WorldTimeApi")->AddComponent<WorldTimeApi>();
    EXPECT_EQ(clock->DayPass(), c.newDay) << (c.lastDay ? c.lastDay : "none") << " -> " << c.now;
  }
}

}  // namespace
