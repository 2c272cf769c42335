/*
 * Follows events through FirebaseManager, from the flat parameter list to the debug line and the
 * event file, and checks the start-up that has to finish first. Events go out only once the
 * dependency check has succeeded, and its outcome arrives in a later engine step. TestAnalytics
 * either brings the manager to that ready state or leaves the check to the test. The log capture
 * and the event file are then compared side by side.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <any>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/DataFolder.h"
#include "foundation/analytics/AdsType.h"
#include "foundation/analytics/FirebaseManager.h"
#include "foundation/analytics/GeneralGameEventTracker.h"
#include "foundation/support/TestAnalytics.h"

using analytics_test::TestAnalytics;
using Params = FirebaseManager::EventParams;

namespace {

constexpr int64_t kFrame = 10000;

class FirebaseManagerTest : public ::testing::Test {
 protected:
  // Keeps the expected log lines off the console. The captures in the tests still receive them.
  FirebaseManagerTest() { engine::Log::SetStderr(false); }

  engine::Engine engine;
};

TEST_F(FirebaseManagerTest, TheSinkConvertsEachValueByItsExactType) {
  TestAnalytics analytics(engine);
  engine::LogCapture log;
  // Names and values alternate in one flat list of std::any. The names are wrapped in std::string
  // because a bare literal would be stored as a const char pointer, which is a different type to
  // std::any.
  const Params params = {std::string("text"), std::string("main"),
                         std::string("single"), 0.5f,
                         std::string("double"), 2.25,
                         std::string("long"), int64_t{1} << 40,
                         std::string("int"), int32_t{-1},
                         std::string("flag"), true,
                         std::string("off"), false,
                         std::string("none"), std::any(),
                         std::string("enum"), OstrevEventTracker::AdsType::Revive,
                         std::string("short"), int16_t{3},
                         std::string("odd")};
  FirebaseManager::LogEvent("typed", &params);
  EXPECT_EQ(log.Count("OstLogEvent: typed :::::  text:main  ||  single:0.5  ||  double:2.25  ||  "
                      "long:1099511627776  ||  int:-1  ||  flag:True  ||  off:False  ||  "),
            1);
  // std::any matches exact types, so int16_t is not taken for int32_t, nor an enum for its number.
  // Both are reported and left out. The empty value and the last name without a value are dropped
  // without this message.
  EXPECT_EQ(log.Count("Wrong type"), 2) << "the enum and the 16-bit integer";
  auto events = analytics.Events("typed");
  ASSERT_EQ(events.size(), 1u);
  const auto& p = events[0]["params"];
  // Flags arrive as the texts "True" and "False", not as JSON booleans.
  EXPECT_EQ(p.dump(),
            R"({"text":"main","single":0.5,"double":2.25,"long":1099511627776,"int":-1,"flag":"True","off":"False"})");
  EXPECT_TRUE(p["single"].is_number_float()) << "widened to a floating value";
  EXPECT_TRUE(p["int"].is_number_integer()) << "sign-extended to an integer";
}

TEST_F(FirebaseManagerTest, EventsWithoutParametersOrWithOnlyNullsStillGoOut) {
  TestAnalytics analytics(engine);
  engine::LogCapture log;
  const Params empty;
  // Empty values are skipped one by one, which leaves an event with no parameters, not a
  // suppressed event.
  const Params nulls = {std::string("a"), std::any(), std::string("b"), std::any()};
  FirebaseManager::LogEvent("bare", nullptr);
  FirebaseManager::LogEvent("empty", &empty);
  FirebaseManager::LogEvent("nulls", &nulls);
  EXPECT_EQ(log.Count("OstLogEvent: bare"), 1);
  EXPECT_EQ(log.Count("OstLogEvent: empty"), 1);
  EXPECT_EQ(log.Count("OstLogEvent: nulls :::::  "), 1) << "ends in the separator and one space";
  for (const char* name : {"bare", "empty", "nulls"}) {
    auto events = analytics.Events(name);
    ASSERT_EQ(events.size(), 1u) << name;
    EXPECT_TRUE(events[0]["params"].empty()) << name;
  }
}

TEST_F(FirebaseManagerTest, LineBreaksInTextsAreEscapedInTheDebugLine) {
  TestAnalytics analytics(engine);
  engine::LogCapture log;
  const Params params = {std::string("title"), std::string("two\nlines\r")};
  FirebaseManager::LogEvent("click", &params);
  // Escaping keeps the event on one log line. The event file needs no such change, as the next
  // check shows.
  EXPECT_EQ(log.Count("OstLogEvent: click :::::  title:two\\nlines\\r  ||  "), 1);
  EXPECT_EQ(analytics.Events("click")[0]["params"]["title"], "two\nlines\r") << "the file keeps the text";
}

TEST_F(FirebaseManagerTest, EventsBeforeReadyAreDroppedForGood) {
  TestAnalytics analytics(engine, TestAnalytics::Start::NotChecked);
  engine::LogCapture log;
  FirebaseManager& manager = FirebaseManager::Instance();
  // Both callbacks may be null. The call only starts the check, so the two events sent before the
  // next step still come too early.
  manager.CheckAndFixDependenciesAsync(nullptr, nullptr);
  const Params params = {std::string("level"), 1};
  FirebaseManager::LogEvent("early", &params);
  FirebaseManager::LogEvent("early_bare", nullptr);
  EXPECT_FALSE(manager.IsInitSuccessful()) << "the outcome comes in a later frame";
  engine.Step(kFrame);
  EXPECT_TRUE(manager.IsInitSuccessful());
  FirebaseManager::LogEvent("late", nullptr);
  EXPECT_FALSE(log.Contains("OstLogEvent: early"));
  std::vector<std::string> names;
  for (auto& line : analytics.Lines()) names.push_back(line["name"]);
  // The early events are not queued: becoming ready doesn't send them afterwards.
  EXPECT_EQ(names, std::vector<std::string>{"late"});
}

TEST_F(FirebaseManagerTest, SuccessRunsTheStepThenSetsTheFlagThenRaisesTheEventAndASecondCheckRunsNothing) {
  TestAnalytics analytics(engine, TestAnalytics::Start::NotChecked);
  FirebaseManager& manager = FirebaseManager::Instance();
  std::vector<std::string> journal;
  // Added before the check starts, so that the listener is there when the event is raised. It
  // records the flag to show that listeners already find the manager ready.
  manager.eventInitSuccessful.AddListener(
      [&] { journal.push_back(std::string("event, ready ") + (manager.IsInitSuccessful() ? "yes" : "no")); });
  manager.CheckAndFixDependenciesAsync(
      [&] {
        // The flag is still off while the success step runs. Code that sends ordinary events
        // belongs in a listener of the event, not in this step.
        journal.push_back(std::string("step, ready ") + (manager.IsInitSuccessful() ? "yes" : "no"));
        // The first-open property goes straight to the client; an event sent here is still dropped.
        OstrevEventTracker::GeneralGameEventTracker::LogFirstOpenTime();
        FirebaseManager::LogEvent("inside_step", nullptr);
      },
      [&] { journal.push_back("fail"); });
  // Made while the first check is still pending, and the third one after it has finished. Neither
  // runs its callbacks, so the journal keeps its two entries.
  manager.CheckAndFixDependenciesAsync([&] { journal.push_back("second success"); },
                                       [&] { journal.push_back("second fail"); });
  EXPECT_TRUE(journal.empty()) << "never inside the call";
  engine.Step(kFrame);
  manager.CheckAndFixDependenciesAsync([&] { journal.push_back("third success"); },
                                       [&] { journal.push_back("third fail"); });
  engine.Step(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"step, ready no", "event, ready yes"}));
  auto lines = analytics.Lines();
  // The user property is written although the flag is off, while inside_step is dropped.
  ASSERT_EQ(lines.size(), 1u) << "the property only";
  EXPECT_EQ(lines[0]["user_property"], "user_first_open_time");
  EXPECT_TRUE(lines[0]["value"].is_string());
}

TEST_F(FirebaseManagerTest, AnUnwritableEventFileFailsTheCheckWithItsStatusForTheWholeRun) {
  TestAnalytics analytics(engine, TestAnalytics::Start::NotChecked);
  // The temporary stream closes at the end of this statement, so the plain file exists before the
  // data folder is placed beneath it. No folder can be created under a file, which makes the
  // failure independent of access rights.
  std::ofstream(analytics.folder() + "/plain") << "a file where the folder should be";
  engine::DataFolder::SetOverride(analytics.folder() + "/plain/data");
  engine::LogCapture log;
  FirebaseManager& manager = FirebaseManager::Instance();
  int fails = 0, successes = 0, readies = 0;
  manager.eventInitSuccessful.AddListener([&] { ++readies; });
  manager.CheckAndFixDependenciesAsync([&] { ++successes; }, [&] { ++fails; });
  engine.Step(kFrame);
  EXPECT_EQ(log.Count("Could not resolve all Firebase dependencies: EventFileNotWritable"), 1);
  EXPECT_EQ(fails, 1);
  // A failed check calls the fail callback alone: neither the success step nor the event follows.
  EXPECT_EQ(successes + readies, 0);
  EXPECT_FALSE(manager.IsInitSuccessful());
  FirebaseManager::LogEvent("lost", nullptr);
  EXPECT_FALSE(log.Contains("OstLogEvent: lost"));
  // No client remains after the failure, so callers have to expect null here.
  EXPECT_EQ(manager.analytics(), nullptr);
}

}  // namespace
