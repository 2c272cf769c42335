#pragma once
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/services/HostileListener.h"

namespace httplib {
class Server;
}
struct sqlite3;

namespace tools {

// The local services server: a remote-config document, a realtime database in the common REST form and
// an analytics collector, on 127.0.0.1 only, so the game's online path can be tried by hand and tested.
//   GET  /remote-config        -> {"entries": {...}}, or 429 + Retry-After, or a forced failure status
//   GET  /db/<path>.json       -> the raw JSON stored at path, or null
//   PUT  /db/<path>.json       -> stores the JSON body (null deletes), echoes it
//   POST /collect              -> keeps every event of a JSON array body (the newest kMaxKeptEvents, and
//                                 no more than kMaxKeptEventBytes of them as JSON text)
// A path is slash-separated segments of letters, digits, "_" and "-"; anything else is refused with 400.
// Request bodies over kMaxBodyBytes are refused with 413, request heads over
// BoundedHttpServer::kMaxHeadBytes with 431, and a request that has not arrived whole within the
// request time is dropped (see BoundedHttpServer). Every member may be called from any thread, but Start
// and Stop from one thread at a time.
class ServicesServer {
 public:
  static constexpr std::chrono::milliseconds kRequestTime{5000};
  struct Options {
    std::string databaseFile;      // SQLite file, survives restarts; empty keeps the database in memory
    std::string remoteConfigFile;  // optional JSON object of entries to serve (or a {"entries": {...}} document)
    // How long a request (head and body) may take to arrive; tests shorten it.
    std::chrono::milliseconds requestTime = kRequestTime;
  };
  static constexpr std::size_t kMaxBodyBytes = 4u << 20;
  // The oldest events go first past either.
  static constexpr std::size_t kMaxKeptEvents = 100000;
  static constexpr std::size_t kMaxKeptEventBytes = 16u << 20;

  // Opens (or creates) the database and reads the remote-config file. Throws std::runtime_error when
  // either cannot be opened or the file is not a JSON object.
  explicit ServicesServer(Options options);
  ~ServicesServer();
  ServicesServer(const ServicesServer&) = delete;
  ServicesServer& operator=(const ServicesServer&) = delete;

  // Binds 127.0.0.1; 0 picks a free port. Returns the bound port, or -1 when the port cannot be bound.
  // Serves on its own threads until Stop. Starting a running server returns its port.
  int Start(int port = 0);
  // Idempotent; waits for the serving thread. Also run by the destructor. Start may follow again.
  void Stop();
  // "http://127.0.0.1:<port>" of the last Start.
  std::string BaseUrl() const;

  // Called once per request, on a serving thread, with one line ("GET /db/a.json 200 12"). Set before
  // Start; the callback must not call back into the server.
  void SetRequestLog(std::function<void(const std::string& line)> log);

  // Replaces the served entries (served as given, so a test can serve values of the wrong type).
  void SetRemoteConfig(nlohmann::json entriesObject);
  // The next GETs answer 429 with Retry-After: seconds, until cleared with 0.
  void ThrottleRemoteConfig(int retryAfterSeconds);
  // The next GETs answer this status, until cleared with 0. A throttle goes first.
  void FailRemoteConfig(int httpStatus);

  // From the next connection on, every request is answered in this way (HostileListener) instead of
  // being served, on the same port; None serves again. Works before Start too.
  void SetHostile(HostileMode mode);

  // The raw JSON text stored at path, or none. Throws std::invalid_argument on a malformed path.
  std::optional<std::string> DatabaseValue(const std::string& path) const;
  // Stores the text as given, unchecked, so a test can plant a corrupt record. Throws
  // std::invalid_argument on a malformed path, std::runtime_error when the database write fails.
  void SetDatabaseValue(const std::string& path, std::string rawJson);

  // Every event received so far, in arrival order.
  std::vector<nlohmann::json> CollectedEvents() const;

  // True for slash-separated segments of letters, digits, "_" and "-".
  static bool ValidPath(const std::string& path);
  // The entries of a remote-config file: a JSON object, or a document with an "entries" object.
  // Values that are not text are served as their JSON text. Throws std::runtime_error on a fault.
  static nlohmann::json ReadEntriesFile(const std::string& file);

 private:
  void Route(httplib::Server& http);
  int StartServing(int port);  // control_ held
  void StopServing();          // control_ held
  std::optional<std::string> Read(const std::string& path) const;  // mutex_ held
  bool Write(const std::string& path, const std::string* rawJson);  // mutex_ held; null deletes

  mutable std::mutex mutex_;
  sqlite3* db_ = nullptr;
  nlohmann::json entries_ = nlohmann::json::object();
  int throttleSeconds_ = 0;
  int failStatus_ = 0;
  struct KeptEvent {
    nlohmann::json event;
    std::size_t bytes;  // its JSON text
  };
  std::deque<KeptEvent> events_;
  std::size_t keptEventBytes_ = 0;
  const std::chrono::milliseconds requestTime_;
  std::function<void(const std::string&)> log_;

  std::mutex control_;  // Start, Stop and SetHostile
  HostileMode hostile_ = HostileMode::None;
  bool running_ = false;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  std::unique_ptr<HostileListener> listener_;
  int port_ = 0;
};

}  // namespace tools
