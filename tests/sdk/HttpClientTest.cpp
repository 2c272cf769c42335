#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "sdk/http/HttpClient.h"

using sdk::HttpClient;
using sdk::HttpRequest;
using sdk::HttpResult;

namespace {

constexpr int64_t kFrame = 10000;  // 0.01 s
constexpr auto kPatience = std::chrono::seconds(20);

// A loopback TCP listener driven by hand. Left alone it never accepts, yet the kernel completes
// connections into its backlog: a client connects, sends its request and hears nothing. FloodHeaders
// answers the first connection with a status line and then header lines without end.
class RawServer {
 public:
  RawServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(fd_, 8), 0);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~RawServer() {
    ::shutdown(fd_, SHUT_RDWR);  // wakes a pending accept
    if (flooder_.joinable()) flooder_.join();
    ::close(fd_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  void FloodHeaders() {
    flooder_ = std::thread([this] {
      int connection = ::accept(fd_, nullptr, nullptr);
      if (connection < 0) return;
      const std::string status = "HTTP/1.1 200 OK\r\n";
      const std::string line = "X-Filler: " + std::string(100, 'a') + "\r\n";
      ::send(connection, status.data(), status.size(), MSG_NOSIGNAL);
      // Until the client hangs up; the cap only ends a run whose client never does.
      for (std::size_t sent = 0; sent < (16u << 20); sent += line.size())
        if (::send(connection, line.data(), line.size(), MSG_NOSIGNAL) <= 0) break;
      ::close(connection);
    });
  }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::thread flooder_;
};

// A loopback web server with a few routes.
class WebServer {
 public:
  WebServer() {
    server_.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      askedHeader_ = req.get_header_value("X-Ask");
      res.set_header("X-Reply", "yes");
      res.set_content("hello", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("none here", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(100 * 1024, 'b'), "text/plain");
    });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.status = 201;
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    server_.Post("/size", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::to_string(req.body.size()), "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    EXPECT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();  // stop() only reaches a running server
  }
  ~WebServer() {
    server_.stop();
    thread_.join();
  }
  std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // The X-Ask header of the last request for /hello.
  std::string askedHeader() const {
    std::lock_guard lock(mutex_);
    return askedHeader_;
  }

 private:
  mutable std::mutex mutex_;
  std::string askedHeader_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// A loopback HTTPS server whose certificate (for 127.0.0.1) is self-signed, so no trusted authority
// vouches for it.
class SelfSignedServer {
 public:
  SelfSignedServer() {
    char folder[] = "/tmp/knockroll-tls-XXXXXX";
    EXPECT_NE(::mkdtemp(folder), nullptr);
    folder_ = folder;
    Write(folder_ + "/cert.pem", kCertificate);
    Write(folder_ + "/key.pem", kKey);
    server_ = std::make_unique<httplib::SSLServer>((folder_ + "/cert.pem").c_str(),
                                                   (folder_ + "/key.pem").c_str());
    EXPECT_TRUE(server_->is_valid());
    server_->Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content("hello", "text/plain");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    EXPECT_GT(port_, 0);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
  }
  ~SelfSignedServer() {
    server_->stop();
    thread_.join();
    std::filesystem::remove_all(folder_);
  }
  std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/hello"; }

  std::atomic<int> hits{0};

 private:
  static void Write(const std::string& path, const char* text) { std::ofstream(path) << text; }

  static constexpr const char* kCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBkDCCATagAwIBAgIUfoXSdj02AN5USKUdq1tr/g5MJkgwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIzMDEwMDcyOVoYDzIxMjYxMjA2
MTAwNzI5WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAATjijmy2hEd1x7ue2DiOj5n1nZ6cZWkfwHknd36FjstcYECUR/4NVgp
FkXcxyHqMCFcHch9yw+76rF77muW1Clpo2QwYjAdBgNVHQ4EFgQUqEUYetBxVq2i
UAzQpoMS+9k2ydEwHwYDVR0jBBgwFoAUqEUYetBxVq2iUAzQpoMS+9k2ydEwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC
ICRCYuWQMB/EiqRtOzU80g+nnlBfxWJNSsmBl8ASXlnOAiEAgDQVJjk7yxbKsnXh
vvt2l7Us4+/7yZrtN2Qd/h1CSlU=
-----END CERTIFICATE-----
)";
  static constexpr const char* kKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgFojgnGwTE/9imP2Y
+msrEZhtXnpVbiSE/OVyfFmO2uShRANCAATjijmy2hEd1x7ue2DiOj5n1nZ6cZWk
fwHknd36FjstcYECUR/4NVgpFkXcxyHqMCFcHch9yw+76rF77muW1Clp
-----END PRIVATE KEY-----
)";

  std::string folder_;
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = 0;
  std::thread thread_;
};

// Waits, without stepping, until a worker has posted its result to the engine's queue.
bool WaitUntilQueued(engine::Engine& engine) {
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (engine.mainThread().pending() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  return engine.mainThread().pending() != 0;
}

// What a callback saw.
struct Outcome {
  int calls = 0;
  HttpResult result;
  bool inFrame = false;
  std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
 protected:
  // A proxy in the environment must not take the loopback requests.
  void SetUp() override { ::setenv("no_proxy", "127.0.0.1", 1); }

  HttpClient::Callback Record(Outcome& outcome) {
    return [this, &outcome](const HttpResult& result) {
      ++outcome.calls;
      outcome.result = result;
      outcome.inFrame = engine.inFrame();
      outcome.thread = std::this_thread::get_id();
    };
  }
  // Steps frames until done holds, bounded by the wall clock (the workers run in real time).
  bool StepUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      engine.Step(kFrame);
      std::this_thread::yield();
    }
    return done();
  }

  // Declared first, destroyed last: the client below joins its workers before the servers go.
  WebServer web;
  RawServer silent;
  engine::Engine engine;
  HttpClient client;
};

struct RoundTrip {
  const char* name;
  std::function<HttpRequest(const WebServer&)> request;
  int status;
  std::string body;
};

class HttpRoundTrip : public HttpClientTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(HttpRoundTrip, DeliversStatusAndBodyOnTheMainThreadInALaterFrame) {
  const RoundTrip& c = GetParam();
  Outcome outcome;
  HttpClient::Id id = client.Send(engine.mainThread(), c.request(web), Record(outcome));
  EXPECT_EQ(outcome.calls, 0) << "never inside Send";
  EXPECT_TRUE(client.pending(id));
  ASSERT_TRUE(StepUntil([&] { return outcome.calls > 0; }));
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.inFrame) << "in a frame's drain of the main-thread queue";
  EXPECT_EQ(outcome.thread, std::this_thread::get_id());
  EXPECT_FALSE(client.pending(id));
  const HttpResult& r = outcome.result;
  EXPECT_EQ(r.error, "");
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.body, c.body);
  ASSERT_NE(r.Header("content-type"), nullptr) << "header names compare without case";
  EXPECT_EQ(*r.Header("Content-Type"), "text/plain");
}

INSTANTIATE_TEST_SUITE_P(
    Requests, HttpRoundTrip,
    ::testing::Values(
        RoundTrip{"Get", [](const WebServer& s) { return HttpRequest::Get(s.url("/hello")); }, 200, "hello"},
        RoundTrip{"Post",
                  [](const WebServer& s) {
                    return HttpRequest::Post(s.url("/echo"), R"({"a":1})", "application/json");
                  },
                  201, R"(application/json|{"a":1})"},
        RoundTrip{"ErrorStatusIsAReply",
                  [](const WebServer& s) { return HttpRequest::Get(s.url("/missing")); }, 404, "none here"},
        RoundTrip{"PostBodyLargerThanTheReplyBudget",
                  [](const WebServer& s) {
                    return HttpRequest::Post(s.url("/size"), std::string(300 * 1024, 'x'), "text/plain");
                  },
                  200, "307200"}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, SendsTheRequestHeadersAndReturnsTheReplyHeaders) {
  Outcome outcome;
  HttpRequest request = HttpRequest::Get(web.url("/hello"));
  request.headers = {{"X-Ask", "please"}};
  client.Send(engine.mainThread(), request, Record(outcome));
  ASSERT_TRUE(StepUntil([&] { return outcome.calls > 0; }));
  EXPECT_EQ(web.askedHeader(), "please");
  ASSERT_NE(outcome.result.Header("x-reply"), nullptr);
  EXPECT_EQ(*outcome.result.Header("x-reply"), "yes");
  EXPECT_EQ(outcome.result.Header("X-Absent"), nullptr);
}

TEST_F(HttpClientTest, HeadersAndBodyShareOneByteBudget) {
  RawServer flood;
  flood.FloodHeaders();
  struct Case {
    const char* name;
    std::string url;
    std::size_t maxBytes;
    std::string error;  // empty: the reply fits
  };
  const Case cases[] = {
      {"endless headers", flood.url(), 64 * 1024, "the reply is longer than 65536 bytes"},
      {"a body of 100 KiB", web.url("/big"), 64 * 1024, "the reply is longer than 65536 bytes"},
      {"a short body after headers of more than 100 bytes", web.url("/hello"), 100,
       "the reply is longer than 100 bytes"},
      {"a body of 100 KiB within 200 KiB", web.url("/big"), 200 * 1024, ""},
  };
  for (const Case& c : cases) {
    Outcome outcome;
    HttpRequest request = HttpRequest::Get(c.url);
    if (c.maxBytes != HttpRequest().maxBytes) request.maxBytes = c.maxBytes;
    client.Send(engine.mainThread(), request, Record(outcome));
    ASSERT_TRUE(StepUntil([&] { return outcome.calls > 0; })) << c.name;
    EXPECT_EQ(outcome.result.error, c.error) << c.name;
    if (c.error.empty()) {
      EXPECT_EQ(outcome.result.body.size(), 100u * 1024) << c.name;
    } else {
      EXPECT_EQ(outcome.result.status, 0) << c.name;
      EXPECT_TRUE(outcome.result.body.empty()) << c.name;
    }
  }
}

TEST_F(HttpClientTest, ASilentServerHitsTheReadTimeout) {
  Outcome outcome;
  HttpRequest request = HttpRequest::Get(silent.url());
  request.readTimeoutSeconds = 0.2;
  auto sent = std::chrono::steady_clock::now();
  client.Send(engine.mainThread(), request, Record(outcome));
  ASSERT_TRUE(StepUntil([&] { return outcome.calls > 0; }));
  EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(200));
  EXPECT_EQ(outcome.result.error, "timed out: the server sent nothing for 0.2 s");
  EXPECT_EQ(outcome.result.status, 0);
}

TEST_F(HttpClientTest, AServerWithAnUntrustedCertificateIsRefused) {
  SelfSignedServer tls;
  Outcome outcome;
  client.Send(engine.mainThread(), HttpRequest::Get(tls.url()), Record(outcome));
  ASSERT_TRUE(StepUntil([&] { return outcome.calls > 0; }));
  EXPECT_NE(outcome.result.error.find("certificate"), std::string::npos) << outcome.result.error;
  EXPECT_EQ(outcome.result.status, 0);
  EXPECT_EQ(tls.hits.load(), 0) << "no request goes over an unverified connection";
}

// The three ways a request ends without its callback.
enum class Ending { Cancel, CancelAll, DestroyTheClient };
constexpr Ending kEndings[] = {Ending::Cancel, Ending::CancelAll, Ending::DestroyTheClient};

void End(std::optional<HttpClient>& owner, HttpClient::Id id, Ending ending) {
  if (ending == Ending::Cancel) owner->Cancel(id);
  if (ending == Ending::CancelAll) owner->CancelAll();
  if (ending == Ending::DestroyTheClient) owner.reset();
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
  for (bool queued : {false, true}) {
    for (Ending ending : kEndings) {
      SCOPED_TRACE(testing::Message() << (queued ? "with its result queued" : "in flight") << ", ending "
                                      << static_cast<int>(ending));
      std::optional<HttpClient> owner;
      owner.emplace();
      Outcome outcome;
      // In flight: the silent server with a long read timeout, so only the cancel can end it soon.
      HttpRequest request = HttpRequest::Get(queued ? web.url("/hello") : silent.url());
      request.readTimeoutSeconds = 60;
      HttpClient::Id id = owner->Send(engine.mainThread(), request, Record(outcome));
      if (queued) {
        ASSERT_TRUE(WaitUntilQueued(engine));
      }
      End(owner, id, ending);
      if (owner) {
        EXPECT_FALSE(owner->pending(id));
        EXPECT_EQ(owner->pendingCount(), 0u);
      }
      for (int i = 0; i < 3; ++i) engine.Step(kFrame);
      EXPECT_EQ(outcome.calls, 0);
      EXPECT_EQ(engine.mainThread().pending(), 0u);
    }
  }
}

TEST_F(HttpClientTest, CancellingOneRequestLeavesTheOthers) {
  Outcome cancelled, kept;
  HttpRequest stalled = HttpRequest::Get(silent.url());
  stalled.readTimeoutSeconds = 60;
  HttpClient::Id id = client.Send(engine.mainThread(), stalled, Record(cancelled));
  client.Send(engine.mainThread(), HttpRequest::Get(web.url("/hello")), Record(kept));
  client.Cancel(id);
  client.Cancel(id);  // a second cancel, and an unknown id, do nothing
  client.Cancel(12345);
  ASSERT_TRUE(StepUntil([&] { return kept.calls > 0; }));
  EXPECT_EQ(kept.result.body, "hello");
  EXPECT_EQ(cancelled.calls, 0);
}

TEST_F(HttpClientTest, ACallbackMayStartTheNextRequest) {
  Outcome second;
  Outcome first;
  client.Send(engine.mainThread(), HttpRequest::Get(web.url("/hello")), [&](const HttpResult& result) {
    first.result = result;
    ++first.calls;
    client.Send(engine.mainThread(), HttpRequest::Get(web.url("/missing")), Record(second));
  });
  ASSERT_TRUE(StepUntil([&] { return second.calls > 0; }));
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.result.status, 404);
  EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, ARefusedRequestFailsAtOnceWithoutAWorker) {
  struct Case {
    std::string url;
    std::string header;  // a header value
    const char* error;
  };
  const Case cases[] = {
      {"file:///etc/hostname", "", "the URL is not http:// or https://"},
      {"ftp://127.0.0.1/file", "", "the URL is not http:// or https://"},
      {"gopher://127.0.0.1/", "", "the URL is not http:// or https://"},
      {"127.0.0.1/no-scheme", "", "the URL cannot be read"},
      {web.url("/hello"), "a\r\nX-Smuggled: 1", "a request header holds a line break"},
  };
  for (const Case& c : cases) {
    Outcome outcome;
    HttpRequest request = HttpRequest::Get(c.url);
    if (!c.header.empty()) request.headers = {{"X-Ask", c.header}};
    client.Send(engine.mainThread(), request, Record(outcome));
    EXPECT_EQ(outcome.calls, 0) << c.url;
    EXPECT_EQ(engine.mainThread().pending(), 1u) << c.url << ": the failure is posted before Send returns";
    engine.Step(kFrame);
    EXPECT_EQ(outcome.calls, 1) << c.url;
    EXPECT_EQ(outcome.result.error.rfind(c.error, 0), 0u) << c.url << ": " << outcome.result.error;
    EXPECT_EQ(outcome.result.status, 0) << c.url;
  }
}

// A component that asks for one URL when it starts, as a service kit's owner would, and can destroy
// itself in that frame's update, at once or once its result is queued (the engine destroys it at the
// frame's end, before the next frame's drain would deliver the result).
class Asker : public engine::Component {
  ENGINE_COMPONENT(Asker)

 public:
  enum class Leave { Never, AtOnce, OnceQueued };

  Asker() = default;
  Asker(const Asker& other)
      : engine::Component(other), url(other.url), calls(other.calls), leave(other.leave) {}

  std::string url;
  int* calls = nullptr;
  Leave leave = Leave::Never;

 protected:
  void Start() override {
    HttpRequest request = HttpRequest::Get(url);
    request.readTimeoutSeconds = 60;
    http_.Send(engine().mainThread(), request, [this](const HttpResult&) { ++*calls; });
  }
  void Update() override {
    if (leave == Leave::Never) return;
    if (leave == Leave::OnceQueued) {
      EXPECT_TRUE(WaitUntilQueued(engine()));
    }
    engine().Destroy(gameObject());
    leave = Leave::Never;
  }

 private:
  HttpClient http_;
};

TEST_F(HttpClientTest, DestroyingTheEngineOrTheOwnerWhileARequestRunsIsSafe) {
  for (bool queued : {false, true}) {
    for (bool engineGoes : {true, false}) {
      SCOPED_TRACE(testing::Message() << (queued ? "result queued" : "in flight") << ", "
                                      << (engineGoes ? "engine" : "owner") << " destroyed");
      int calls = 0;
      auto local = std::make_unique<engine::Engine>();
      engine::GameObject* object = local->CreateObject("Asker");
      object->SetActive(false);
      auto* asker = object->AddComponent<Asker>();
      asker->url = queued ? web.url("/hello") : silent.url();
      asker->calls = &calls;
      if (!engineGoes) asker->leave = queued ? Asker::Leave::OnceQueued : Asker::Leave::AtOnce;
      object->SetActive(true);
      local->Step(kFrame);  // Start sends
      if (engineGoes && queued) {
        ASSERT_TRUE(WaitUntilQueued(*local));
      }
      if (!engineGoes) {
        EXPECT_EQ(local->Find("Asker"), nullptr) << "the owner went at the end of the first frame";
        for (int i = 0; i < 3; ++i) local->Step(kFrame);
        EXPECT_EQ(local->mainThread().pending(), 0u);
      }
      local.reset();
      EXPECT_EQ(calls, 0);
    }
  }
}

}  // namespace
