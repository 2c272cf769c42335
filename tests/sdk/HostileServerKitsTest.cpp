// The remote-config and database kits against the local services server misbehaving in each of its
// hostile ways: every request ends as a failure (or, for well-formed JSON of the wrong types, as what
// the kit makes of it), no reply is held past the kit's byte budget, and what the kits keep on disk is
// left as it was.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "sdk/database/DatabaseClient.h"
#include "sdk/files/DataFile.h"
#include "sdk/remoteconfig/RemoteConfigClient.h"
#include "sdk/support/HostileModes.h"
#include "sdk/support/StepUntil.h"
#include "sdk/support/TempDataFolder.h"
#include "tools/services/ServicesServer.h"

using sdk::DatabaseClient;
using sdk::RemoteConfigClient;
using sdk::RemoteConfigTask;
using tools::HostileMode;
using tools::ServicesServer;

namespace fs = std::filesystem;

namespace {

// An old cached document: expired, so the fetch asks the server.
constexpr const char* kCache = R"({"entries":{"update_mode":"2"},"fetch_time_ms":1000})";
// A write an earlier run could not deliver.
constexpr const char* kPending = R"([{"path":"devideId/old","value":"{\"level3\":10}"}])";

class HostileServerKitsTest : public ::testing::TestWithParam<HostileMode> {
 protected:
  void SetUp() override {
    ::setenv("no_proxy", "127.0.0.1", 1);
    engine::Log::SetStderr(false);
    server.SetHostile(GetParam());
    ASSERT_GT(server.Start(), 0);
    peakBefore = sdk_test::PeakBytes();
  }
  void TearDown() override {
    // Neither kit may hold the 100 MB body or the endless headers.
    if (sdk_test::kMeasuresMemory) {
      EXPECT_LT(sdk_test::PeakBytes() - peakBefore, sdk_test::kHostileMemoryBound);
    }
    engine::Log::SetStderr(true);
  }
  std::string Stored(const char* name) const {
    return sdk::DataFile::Read((fs::path(folder.path()) / name).string()).value_or("<none>");
  }

  sdk_test::TrickleReplyCap limit{GetParam()};
  sdk_test::TempDataFolder folder;
  engine::Engine eng;
  ServicesServer server{ServicesServer::Options{}};
  long peakBefore = 0;
};

TEST_P(HostileServerKitsTest, RemoteConfigFailsAndKeepsItsCacheAndDefaults) {
  std::ofstream(fs::path(folder.path()) / RemoteConfigClient::kCacheFile) << kCache;
  RemoteConfigClient client({server.BaseUrl() + "/remote-config", folder.path()}, eng.mainThread());
  client.SetDefaultsAsync({{"update_mode", "1"}}, nullptr);
  std::optional<RemoteConfigTask> outcome;
  client.FetchAsync(std::chrono::seconds(60), [&](RemoteConfigTask t) { outcome = t; });
  ASSERT_TRUE(sdk_test::StepUntil(eng, [&] { return outcome.has_value(); })) << "the fetch never ended";
  // The wrong types are a document that does not read: a failure like the others.
  EXPECT_EQ(*outcome, RemoteConfigTask::Faulted);
  EXPECT_EQ(client.info().lastFetchFailureReason, sdk::RemoteConfigFetchInfo::Reason::Error);
  std::optional<bool> activated;
  client.ActivateAsync([&](bool a) { activated = a; });
  ASSERT_TRUE(sdk_test::StepUntil(eng, [&] { return activated.has_value(); }));
  EXPECT_FALSE(*activated);
  EXPECT_EQ(client.GetLong("update_mode"), 1);
  EXPECT_EQ(Stored(RemoteConfigClient::kCacheFile), kCache);
}

TEST_P(HostileServerKitsTest, DatabaseReadFailsAndUndeliveredWritesStayKept) {
  const bool wrongTypes = GetParam() == HostileMode::WrongTypes;
  DatabaseClient client({server.BaseUrl() + "/db", folder.path()}, eng.mainThread());
  std::optional<sdk::DatabaseRead> read;
  client.ReadOnce("game_level/v1", [&](const sdk::DatabaseRead& r) { read = r; });
  ASSERT_TRUE(sdk_test::StepUntil(eng, [&] { return read.has_value(); })) << "the read never ended";
  // Well-formed JSON of the wrong type is the stored value as far as the kit knows; its reader judges it.
  EXPECT_EQ(read->ok, wrongTypes) << read->error;
  if (wrongTypes) {
    EXPECT_EQ(read->value, tools::HostileListener::WrongTypesBody("/db/game_level/v1.json"));
  }

  std::ofstream(fs::path(folder.path()) / DatabaseClient::kPendingFile) << kPending;
  client.SetPersistenceEnabled(true);
  std::optional<bool> delivered;
  client.Write("devideId/new", R"({"level4":20})", [&](bool d) { delivered = d; });
  ASSERT_TRUE(sdk_test::StepUntil(eng, [&] { return delivered.has_value(); })) << "the write never ended";
  EXPECT_EQ(*delivered, wrongTypes);
  if (wrongTypes) {
    EXPECT_EQ(Stored(DatabaseClient::kPendingFile), "<none>") << "both delivered, nothing kept";
  } else {
    // Both writes are still kept on disk, in order, for the next start.
    EXPECT_EQ(client.queuedWrites(), 2u);
    const std::string kept = Stored(DatabaseClient::kPendingFile);
    const auto old = kept.find("devideId/old");
    const auto next = kept.find("devideId/new");
    EXPECT_TRUE(old != std::string::npos && next != std::string::npos && old < next) << kept;
  }
}

INSTANTIATE_TEST_SUITE_P(EachWay, HostileServerKitsTest,
                         sdk_test::kEveryHostileWay, sdk_test::HostileTestName());

}  // namespace
