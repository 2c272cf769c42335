#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "sdk/database/DatabaseClient.h"
#include "sdk/support/LoopbackPort.h"
#include "sdk/support/StepUntil.h"

using sdk::DatabaseClient;
using sdk::DatabaseRead;

namespace {

// A loopback database in the REST form, on a port that stays the same across Stop and Start, so a
// client can find it gone and back. Refuses (400) paths with a segment "bad".
class TinyDatabase {
 public:
  TinyDatabase() {
    // A free port, found by a first bind and let go at once.
    port_ = LoopbackPort::Closed();
  }
  ~TinyDatabase() { Stop(); }
  void Start() {
    server_ = std::make_unique<httplib::Server>();
    server_->Get(R"(/db/(.+)\.json)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      auto it = values_.find(req.matches[1]);
      res.set_content(it == values_.end() ? "null" : it->second, "application/json");
    });
    server_->Get("/big.json", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("\"" + std::string(DatabaseClient::kMaxReplyBytes, 'x') + "\"", "application/json");
    });
    server_->Get("/page.json", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>maintenance</html>", "text/html");
    });
    server_->Put(R"(/db/(.+)\.json)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      if (std::string(req.matches[1]).find("bad") != std::string::npos) {
        res.status = 400;
        return;
      }
      values_[req.matches[1]] = req.body;
      puts_.push_back(req.matches[1].str() + "=" + req.body);
      res.set_content(req.body, "application/json");
    });
    ASSERT_TRUE(server_->bind_to_port("127.0.0.1", port_));
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
  }
  void Stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
    server_.reset();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/db"; }
  std::string root() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void Set(const std::string& path, const std::string& json) {
    std::lock_guard lock(mutex_);
    values_[path] = json;
  }
  std::vector<std::string> puts() const {
    std::lock_guard lock(mutex_);
    return puts_;
  }

 private:
  int port_ = 0;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> values_;
  std::vector<std::string> puts_;
};

class DatabaseClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    ::setenv("no_proxy", "127.0.0.1", 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "database-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    db.Start();
  }
  void TearDown() override {
    engine::Log::SetStderr(true);
    std::filesystem::remove_all(folder);
  }
  std::unique_ptr<DatabaseClient> MakeClient(std::string base) {
    return std::make_unique<DatabaseClient>(sdk::DatabaseSettings{std::move(base), folder}, engine.mainThread());
  }
  DatabaseRead Read(DatabaseClient& client, const std::string& path) {
    std::optional<DatabaseRead> read;
    client.ReadOnce(path, [&](const DatabaseRead& r) { read = r; });
    EXPECT_FALSE(read) << "never inside the call";
    EXPECT_TRUE(sdk_test::StepUntil(engine, [&] { return read.has_value(); }));
    return read.value_or(DatabaseRead{});
  }
  // Writes and waits for the outcome.
  bool Write(DatabaseClient& client, const std::string& path, const std::string& json) {
    std::optional<bool> delivered;
    client.Write(path, json, [&](bool d) { delivered = d; });
    EXPECT_TRUE(sdk_test::StepUntil(engine, [&] { return delivered.has_value(); }));
    return delivered.value_or(false);
  }

  engine::Engine engine;
  TinyDatabase db;
  std::string folder;
};

TEST_F(DatabaseClientTest, AReadGivesTheRawValueOrNoneForNull) {
  auto client = MakeClient(db.base() + "/");
  db.Set("game_level/20221018", R"([{"maps":[]}])");
  DatabaseRead stored = Read(*client, "game_level/20221018");
  EXPECT_TRUE(stored.ok);
  EXPECT_EQ(stored.value, R"([{"maps":[]}])");
  DatabaseRead empty = Read(*client, "game_level/none");
  EXPECT_TRUE(empty.ok) << empty.error;
  EXPECT_FALSE(empty.value.has_value());
  // null with the blanks and byte-order mark a reader skips is none; anything holding more is a value.
  const struct {
    const char* stored;
    bool none;
  } cases[] = {{" null\r\n", true}, {"\xEF\xBB\xBFnull", true}, {"\"null\"", false}, {"[null]", false}};
  for (const auto& c : cases) {
    db.Set("game_level/case", c.stored);
    DatabaseRead read = Read(*client, "game_level/case");
    EXPECT_TRUE(read.ok) << c.stored << ": " << read.error;
    EXPECT_EQ(!read.value.has_value(), c.none) << c.stored;
  }
}

// The check judges a value read on the request's worker, never on the thread that takes the result,
// and only a value: a path that holds nothing is not checked.
TEST_F(DatabaseClientTest, TheReadsCheckRunsOnTheWorkerAndItsVerdictArrivesWithTheValue) {
  auto client = MakeClient(db.base());
  db.Set("game_level/20221018", R"([{"maps":[]}])");
  const std::thread::id main = std::this_thread::get_id();
  struct Case {
    const char* path;
    bool verdict;
  };
  for (const Case& c : {Case{"game_level/20221018", true}, Case{"game_level/20221018", false}, Case{"none", true}}) {
    SCOPED_TRACE(c.path);
    std::atomic<int> checks{0};
    std::atomic<bool> onMain{false};
    std::optional<DatabaseRead> read;
    client->ReadOnce(
        c.path, [&](const DatabaseRead& r) { read = r; },
        [&](const std::string& value) {
          ++checks;
          onMain = std::this_thread::get_id() == main;
          return c.verdict && value == R"([{"maps":[]}])";
        });
    ASSERT_TRUE(sdk_test::StepUntil(engine, [&] { return read.has_value(); }));
    EXPECT_TRUE(read->ok) << read->error;
    EXPECT_FALSE(onMain);
    EXPECT_EQ(checks, read->value ? 1 : 0);
    EXPECT_EQ(read->checked, read->value && c.verdict);
  }
}

TEST_F(DatabaseClientTest, BadPathsOversizedRepliesAndNonJsonBodiesFail) {
  for (const char* path : {"", "a//b", "/a", "a/", "a.b", "a/../b", "a b", "a?x=1", "é"}) {
    EXPECT_FALSE(DatabaseClient::IsValidPath(path)) << path;
    EXPECT_FALSE(Read(*MakeClient(db.base()), path).ok) << path;
  }
  EXPECT_TRUE(DatabaseClient::IsValidPath("devideId/Ab_9-z"));
  auto root = MakeClient(db.root());
  DatabaseRead big = Read(*root, "big");
  EXPECT_FALSE(big.ok);
  EXPECT_NE(big.error.find("longer than"), std::string::npos) << big.error;
  EXPECT_FALSE(Read(*root, "page").ok);
  EXPECT_FALSE(Read(*MakeClient(""), "a").ok) << "no address: offline";
}

TEST_F(DatabaseClientTest, WritesArriveInOrderAndARefusedOneIsDropped) {
  auto client = MakeClient(db.base());
  client->SetPersistenceEnabled(true);
  std::vector<int> outcomes(4, -1);  // -1: not told yet
  int told = 0;
  auto outcome = [&](int i) {
    return [&, i](bool d) {
      outcomes[i] = d;
      ++told;
    };
  };
  client->Write("a", "1", outcome(0));
  client->Write("bad", "2", outcome(1));
  client->Write("a", "3", outcome(2));
  client->Write("b", "not json", outcome(3));
  EXPECT_TRUE(sdk_test::StepUntil(engine, [&] { return told == 4; }));
  EXPECT_EQ(outcomes, (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(db.puts(), (std::vector<std::string>{"a=1", "a=3"}));
  EXPECT_EQ(client->queuedWrites(), 0u);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder) / DatabaseClient::kPendingFile));
}

TEST_F(DatabaseClientTest, WritesThatFailWhileTheServerIsDownAreSentInOrderAtTheNextStart) {
  db.Stop();
  {
    auto client = MakeClient(db.base());
    client->SetPersistenceEnabled(true);
    EXPECT_FALSE(Write(*client, "p", R"({"n":1})"));
    EXPECT_FALSE(Write(*client, "p", R"({"n":2})"));
    EXPECT_FALSE(Write(*client, "q", "true"));
    EXPECT_EQ(client->queuedWrites(), 3u);
  }
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / DatabaseClient::kPendingFile));
  db.Start();
  auto next = MakeClient(db.base());
  EXPECT_TRUE(db.puts().empty()) << "nothing is sent before persistence is on";
  next->SetPersistenceEnabled(true);
  EXPECT_TRUE(sdk_test::StepUntil(engine, [&] { return next->queuedWrites() == 0; }));
  EXPECT_EQ(db.puts(), (std::vector<std::string>{R"(p={"n":1})", R"(p={"n":2})", "q=true"}));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder) / DatabaseClient::kPendingFile));
}

TEST_F(DatabaseClientTest, WithoutPersistenceAFailedWriteIsDropped) {
  db.Stop();
  auto client = MakeClient(db.base());
  EXPECT_FALSE(Write(*client, "p", "1"));
  EXPECT_EQ(client->queuedWrites(), 0u);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder) / DatabaseClient::kPendingFile));
}

}  // namespace
