#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/services/ServicesServer.h"

using nlohmann::json;
using tools::ServicesServer;

namespace {

// A scratch folder of its own per test (other builds' runs may share the machine), removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "knockroll-services-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

class ServicesServerTest : public ::testing::Test {
 protected:
  void SetUp() override { StartServer(); }

  void StartServer(int port = 0) {
    server_ = std::make_unique<ServicesServer>(ServicesServer::Options{dir_.File("services.db"), ""});
    port_ = server_->Start(port);
    ASSERT_GT(port_, 0);
  }

  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    return client;
  }

  // The body of a 200 reply, or a failure naming the status.
  std::string Get(const std::string& path) const {
    auto res = Client().Get(path.c_str());
    if (!res) return "<transport error>";
    if (res->status != 200) return "<status " + std::to_string(res->status) + ">";
    return res->body;
  }
  int Put(const std::string& path, const std::string& body) const {
    auto res = Client().Put(path.c_str(), body, "application/json");
    return res ? res->status : -1;
  }

  ScratchDir dir_;
  std::unique_ptr<ServicesServer> server_;
  int port_ = 0;
};

TEST_F(ServicesServerTest, ServesOnLoopbackAtTheBoundPort) {
  EXPECT_EQ(server_->BaseUrl(), "http://127.0.0.1:" + std::to_string(port_));
  EXPECT_EQ(server_->Start(), port_);  // already running: same port, no second listener
}

TEST_F(ServicesServerTest, DatabaseStoresReadsEchoesAndDeletesWithNull) {
  EXPECT_EQ(Get("/db/users/u-1/level.json"), "null");
  EXPECT_FALSE(server_->DatabaseValue("users/u-1/level"));

  const std::string value = R"({"level": 12, "name": "x"})";
  auto res = Client().Put("/db/users/u-1/level.json", value, "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, value);
  EXPECT_EQ(Get("/db/users/u-1/level.json"), value);
  EXPECT_EQ(server_->DatabaseValue("users/u-1/level"), value);
  EXPECT_EQ(Get("/db/users/u-1.json"), "null");  // a parent is its own path

  EXPECT_EQ(Put("/db/users/u-1/level.json", "7"), 200);
  EXPECT_EQ(Get("/db/users/u-1/level.json"), "7");

  EXPECT_EQ(Put("/db/users/u-1/level.json", "null"), 200);
  EXPECT_EQ(Get("/db/users/u-1/level.json"), "null");
  EXPECT_FALSE(server_->DatabaseValue("users/u-1/level"));

  server_->SetDatabaseValue("DataTest/dev_1", "{not json");  // a planted corrupt record is served as is
  EXPECT_EQ(Get("/db/DataTest/dev_1.json"), "{not json");
}

TEST_F(ServicesServerTest, RefusesMalformedPathsAndBodies) {
  for (const std::string path : {"/db/.json", "/db/a.b.json", "/db/a//b.json", "/db/a/.json", "/db/%2e%2e/x.json",
                                 "/db/a%20b.json", "/db/a%2Fb%2F.json", "/db/a';DROP%20TABLE%20db_values;--.json",
                                 "/db/%C3%A9.json"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Get(path), "<status 400>");
    EXPECT_EQ(Put(path, "1"), 400);
  }
  EXPECT_EQ(Put("/db/ok.json", "{\"cut\": "), 400);
  EXPECT_EQ(Get("/db/ok.json"), "null");
  EXPECT_EQ(Get("/db/ok.json/"), "<status 404>");

  EXPECT_THROW(server_->DatabaseValue("../x"), std::invalid_argument);
  EXPECT_THROW(server_->SetDatabaseValue("a b", "1"), std::invalid_argument);
  EXPECT_TRUE(ServicesServer::ValidPath("Az09_-/x/Y-_"));
  EXPECT_FALSE(ServicesServer::ValidPath(std::string(513, 'a')));
}

TEST_F(ServicesServerTest, RestartKeepsTheDatabase) {
  ASSERT_EQ(Put("/db/a/b.json", "[1,2]"), 200);
  server_->Stop();
  server_->Stop();  // idempotent
  EXPECT_EQ(Get("/db/a/b.json"), "<transport error>");

  // The same object again on the same port, then a new process's worth: a new object on the same file.
  ASSERT_EQ(server_->Start(port_), port_);
  EXPECT_EQ(Get("/db/a/b.json"), "[1,2]");
  const int port = port_;
  server_.reset();
  StartServer(port);
  EXPECT_EQ(Get("/db/a/b.json"), "[1,2]");
}

TEST_F(ServicesServerTest, RefusesBodiesOverTheLimit) {
  const std::size_t limit = ServicesServer::kMaxBodyBytes;
  const std::string fits = "\"" + std::string(limit - 2, 'x') + "\"";
  const std::string over = "\"" + std::string(limit - 1, 'x') + "\"";
  EXPECT_EQ(Put("/db/big.json", over), 413);
  EXPECT_FALSE(server_->DatabaseValue("big"));

  // A chunked body has no length to check up front: it is cut off at the limit while read.
  auto res = Client().Put(
      "/db/big.json",
      [&over](std::size_t offset, httplib::DataSink& sink) {
        if (offset < over.size()) {
          sink.write(over.data() + offset, std::min<std::size_t>(65536, over.size() - offset));
        } else {
          sink.done();
        }
        return true;
      },
      "application/json");
  if (res) {
    EXPECT_EQ(res->status, 413);
  }
  EXPECT_FALSE(server_->DatabaseValue("big"));

  EXPECT_EQ(Put("/db/big.json", fits), 200);
  EXPECT_EQ(server_->DatabaseValue("big")->size(), limit);

  auto post = Client().Post("/collect", "[" + over + "]", "application/json");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 413);
  EXPECT_TRUE(server_->CollectedEvents().empty());
}

TEST_F(ServicesServerTest, RemoteConfigServesEntriesThrottlesAndFails) {
  EXPECT_EQ(json::parse(Get("/remote-config")), json::parse(R"({"entries": {}})"));
  server_->SetRemoteConfig({{"update_mode", "3"}, {"inter_show_condition", "[]"}});
  EXPECT_EQ(json::parse(Get("/remote-config")),
            json::parse(R"({"entries": {"update_mode": "3", "inter_show_condition": "[]"}})"));

  server_->ThrottleRemoteConfig(120);
  server_->FailRemoteConfig(503);
  for (int i = 0; i < 2; ++i) {  // every GET until cleared
    auto res = Client().Get("/remote-config");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 429);
    EXPECT_EQ(res->get_header_value("Retry-After"), "120");
  }
  server_->ThrottleRemoteConfig(0);
  EXPECT_EQ(Get("/remote-config"), "<status 503>");
  EXPECT_EQ(Get("/remote-config"), "<status 503>");
  server_->FailRemoteConfig(0);
  EXPECT_EQ(json::parse(Get("/remote-config"))["entries"]["update_mode"], "3");
}

TEST_F(ServicesServerTest, CollectorKeepsEveryEventInOrder) {
  auto post = [this](const std::string& body) {
    auto res = Client().Post("/collect", body, "application/json");
    return res ? res->status : -1;
  };
  EXPECT_EQ(post(R"([{"name": "level_start", "level": 1}, {"name": "level_win"}])"), 200);
  EXPECT_EQ(post(R"([{"name": "ad_request"}])"), 200);
  EXPECT_EQ(post(R"({"name": "not_an_array"})"), 400);
  EXPECT_EQ(post("[{\"cut\": "), 400);

  const std::vector<json> events = server_->CollectedEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], json::parse(R"({"name": "level_start", "level": 1})"));
  EXPECT_EQ(events[1]["name"], "level_win");
  EXPECT_EQ(events[2]["name"], "ad_request");
}

TEST_F(ServicesServerTest, LogsOneLinePerRequest) {
  server_->Stop();
  std::mutex mutex;
  std::vector<std::string> lines;
  server_->SetRequestLog([&](const std::string& line) {
    std::lock_guard lock(mutex);
    lines.push_back(line);
  });
  ASSERT_EQ(server_->Start(port_), port_);
  Get("/db/a.json");
  Get("/db/a%0Ab.json");  // a newline in the path stays inside its line
  server_->Stop();
  // Each line is written by the thread that served its request, after the reply: either may come first.
  ASSERT_EQ(lines.size(), 2u);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines[0], "GET /db/a.json 200 4");
  EXPECT_EQ(lines[1].find('\n'), std::string::npos);
  EXPECT_EQ(lines[1].rfind("GET /db/a?b.json 400 ", 0), 0u) << lines[1];
}

TEST(ServicesServerFileTest, ReadsTheRemoteConfigFileAsText) {
  ScratchDir dir;
  const auto write = [&](const std::string& text) {
    std::ofstream(dir.File("rc.json")) << text;
    return dir.File("rc.json");
  };
  EXPECT_EQ(ServicesServer::ReadEntriesFile(write(R"({"update_mode": 3, "ads_on": true, "name": "x"})")),
            json::parse(R"({"update_mode": "3", "ads_on": "true", "name": "x"})"));
  EXPECT_EQ(ServicesServer::ReadEntriesFile(write(R"({"entries": {"update_mode": "-1"}})")),
            json::parse(R"({"update_mode": "-1"})"));
  for (const std::string bad : {"[1]", "{\"a\": ", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ServicesServer::ReadEntriesFile(write(bad)), std::runtime_error);
  }
  EXPECT_THROW(ServicesServer::ReadEntriesFile(dir.File("missing.json")), std::runtime_error);

  ServicesServer server({"", write(R"({"update_mode": 3})")});
  ASSERT_GT(server.Start(), 0);
  auto res = httplib::Client(server.BaseUrl()).Get("/remote-config");
  ASSERT_TRUE(res);
  EXPECT_EQ(json::parse(res->body), json::parse(R"({"entries": {"update_mode": "3"}})"));
}

}  // namespace
