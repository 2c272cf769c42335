#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/services/BoundedHttpServer.h"
#include "tools/services/ServicesServer.h"

using nlohmann::json;
using tools::ServicesServer;
using Clock = std::chrono::steady_clock;

namespace {

// A raw loopback connection, for clients no HTTP library would be: slow, pipelined, oversized.
class RawClient {
 public:
  explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return connected_; }
  // False once the server has gone.
  bool Send(const std::string& text) {
    for (std::size_t sent = 0; sent < text.size();) {
      const ssize_t n = ::send(fd_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }
  // Everything the server sends until it closes the connection or until the deadline.
  std::string ReadUntilClosed(Clock::time_point deadline) {
    std::string reply;
    closed_ = false;
    char chunk[4096];
    while (Clock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (::poll(&p, 1, static_cast<int>(std::max<long long>(left, 1))) <= 0) continue;
      const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
      if (n <= 0) {
        closed_ = true;
        break;
      }
      reply.append(chunk, static_cast<std::size_t>(n));
    }
    return reply;
  }
  // Whether the last ReadUntilClosed saw the server close the connection.
  bool closed() const { return closed_; }

 private:
  int fd_;
  bool connected_ = false;
  bool closed_ = false;
};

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

TEST_F(ServicesServerTest, CollectorKeepsAByteBudgetDroppingTheOldestFirst) {
  // Six posts of one event of nearly 4 MiB each: only the newest that fit in the budget stay.
  const std::size_t padding = ServicesServer::kMaxBodyBytes - 64;
  for (int i = 0; i < 6; ++i) {
    const std::string body = json::array({{{"name", "big"}, {"n", i}, {"padding", std::string(padding, 'x')}}}).dump();
    ASSERT_LE(body.size(), ServicesServer::kMaxBodyBytes);
    auto res = Client().Post("/collect", body, "application/json");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
  }
  auto post = Client().Post("/collect", R"([{"name": "small"}])", "application/json");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 200);

  // The newest events, in order, as many as the budget holds: one more of the dropped would not fit.
  const std::vector<json> events = server_->CollectedEvents();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.back()["name"], "small");
  std::size_t bytes = 0;
  for (const json& event : events) bytes += event.dump().size();
  EXPECT_LE(bytes, ServicesServer::kMaxKeptEventBytes);
  const int oldestKept = events.front()["n"];
  for (std::size_t i = 0; i + 1 < events.size(); ++i) EXPECT_EQ(events[i]["n"], oldestKept + static_cast<int>(i));
  EXPECT_EQ(oldestKept + static_cast<int>(events.size()) - 2, 5);
  ASSERT_GT(oldestKept, 0) << "nothing was dropped";
  EXPECT_GT(bytes + events.front().dump().size(), ServicesServer::kMaxKeptEventBytes) << "more was dropped than needed";
}

// More slow clients than a fixed pool of workers would have, each sending a header line now and then
// and never the end of its head, while a normal request is made: it is answered at once, and every
// slow client is dropped once its request time is up.
TEST(ServicesServerSlowClientTest, SlowClientsAreDroppedAndHoldUpNoOtherRequest) {
  ServicesServer server({"", "", std::chrono::milliseconds(300)});
  const int port = server.Start();
  ASSERT_GT(port, 0);
  const unsigned count = std::max(8u, std::thread::hardware_concurrency()) + 4;
  ASSERT_LT(count, tools::BoundedHttpServer::kMaxConnections);
  std::vector<std::unique_ptr<RawClient>> slow;
  for (unsigned i = 0; i < count; ++i) {
    slow.push_back(std::make_unique<RawClient>(port));
    ASSERT_TRUE(slow.back()->connected());
    slow.back()->Send("GET /remote-config HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  }

  std::atomic<bool> answered{false};
  int status = 0;
  std::thread normal([&] {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(20);
    auto res = client.Get("/remote-config");
    status = res ? res->status : -1;
    answered = true;
  });
  // The slow clients go on trickling until the normal request is answered, or for long enough that
  // waiting workers would have shown.
  const auto start = Clock::now();
  while (!answered && Clock::now() - start < std::chrono::seconds(5)) {
    for (auto& client : slow) client->Send("X-Slow: 1\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(answered) << "a normal request waited behind " << count << " slow clients";
  for (auto& client : slow) {
    client->ReadUntilClosed(start + std::chrono::seconds(5));
    EXPECT_TRUE(client->closed()) << "a slow client was not dropped";
  }
  slow.clear();  // frees the workers of a server that waits for them
  normal.join();
  EXPECT_EQ(status, 200);
}

TEST(ServicesServerSlowClientTest, ABodySlowerThanTheRequestTimeIsDropped) {
  ServicesServer server({"", "", std::chrono::milliseconds(300)});
  const int port = server.Start();
  ASSERT_GT(port, 0);
  RawClient client(port);
  ASSERT_TRUE(client.connected());
  // A valid body, one byte at a time, that would take 2 s in all.
  const std::string body = "\"" + std::string(38, 'x') + "\"";
  client.Send("PUT /db/slow.json HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) +
              "\r\n\r\n");
  const auto start = Clock::now();
  std::string reply;
  for (std::size_t i = 0; !client.closed() && Clock::now() - start < std::chrono::seconds(5); ++i) {
    if (i < body.size()) client.Send(body.substr(i, 1));
    reply += client.ReadUntilClosed(Clock::now() + std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(client.closed());
  EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), std::string::npos) << reply;
  EXPECT_FALSE(server.DatabaseValue("slow"));
}

// Requests sent back to back on one connection are each answered, in order.
TEST_F(ServicesServerTest, AnswersRequestsPipelinedOnOneConnection) {
  ASSERT_EQ(Put("/db/a.json", "1"), 200);
  RawClient client(port_);
  ASSERT_TRUE(client.connected());
  ASSERT_TRUE(client.Send("GET /db/a.json HTTP/1.1\r\nHost: x\r\n\r\n"
                          "PUT /db/b.json HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\n[2,3]"
                          "GET /db/b.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
  const std::string replies = client.ReadUntilClosed(Clock::now() + std::chrono::seconds(10));
  EXPECT_TRUE(client.closed());
  const std::size_t first = replies.find("\r\n\r\n1");
  const std::size_t second = replies.find("\r\n\r\n[2,3]", first);
  const std::size_t third = replies.find("\r\n\r\n[2,3]", second + 1);
  EXPECT_NE(first, std::string::npos) << replies;
  EXPECT_NE(second, std::string::npos) << replies;
  EXPECT_NE(third, std::string::npos) << replies;
  EXPECT_EQ(server_->DatabaseValue("b"), "[2,3]");
}

// A head of many long header lines (each within the per-line limit) is refused as a whole, not read
// without end; a head that fits is served.
TEST_F(ServicesServerTest, RefusesARequestHeadOverTheBound) {
  struct Case {
    int lines;
    const char* status;
  };
  const int fitting = static_cast<int>(tools::BoundedHttpServer::kMaxHeadBytes / 4100) - 1;
  for (const Case& c : {Case{fitting, "HTTP/1.1 200"}, Case{300, "HTTP/1.1 431"}}) {
    SCOPED_TRACE(c.lines);
    std::string head = "GET /remote-config HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (int i = 0; i < c.lines; ++i) head += "X-Filler-" + std::to_string(i) + ": " + std::string(4000, 'h') + "\r\n";
    head += "\r\n";
    RawClient client(port_);
    ASSERT_TRUE(client.connected());
    std::thread sender([&] { client.Send(head); });
    const std::string reply = client.ReadUntilClosed(Clock::now() + std::chrono::seconds(10));
    sender.join();
    EXPECT_EQ(reply.rfind(c.status, 0), 0u) << reply.substr(0, 200);
  }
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
