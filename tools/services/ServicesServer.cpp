/*
 * Serves a remote-config object, an SQLite table and a bounded queue of posted events over HTTP on
 * loopback, or hands the same port to a HostileListener. Start, Stop and SetHostile take control_
 * and go through StartServing and StopServing, while the route handlers and data accessors share
 * state under mutex_. Where both locks are needed control_ comes first. The handlers take only
 * mutex_, so a stop can wait for them while it holds control_.
 */
#include "tools/services/ServicesServer.h"

#include <httplib.h>
#include <sqlite3.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/json/JsonDepth.h"
#include "tools/services/BoundedHttpServer.h"

namespace tools {

namespace {

constexpr std::size_t kMaxPathBytes = 512;
constexpr const char* kJson = "application/json";

// Plain ASCII ranges keep the answer independent of the locale. A dot is not in them, so ".." can
// never be a segment.
bool SegmentChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Reads a request body through httplib's reader, stopping once it passes the limit, so a chunked body
// without a length cannot grow past it either. False when the body is too large or the reader failed.
bool ReadBody(const httplib::Request& req, const httplib::ContentReader& reader, std::string& body,
              bool& tooLarge) {
  // A declared length over the limit fails inside httplib's reader (which reads the rest away, so the
  // client hears the refusal), before ours sees a byte.
  const std::string declared = req.get_header_value("Content-Length");
  // Text that is not a number reads as 0 and leaves the flag false, so the count below decides. A
  // declared 4194304 is still allowed, 4194305 is not.
  tooLarge = !declared.empty() && std::strtoull(declared.c_str(), nullptr, 10) > ServicesServer::kMaxBodyBytes;
  return reader([&](const char* data, std::size_t length) {
    // Checked before the append, so body never passes the limit: with 4194000 bytes held, a piece
    // of 304 still fits and one of 305 ends the read.
    if (body.size() + length > ServicesServer::kMaxBodyBytes) {
      tooLarge = true;
      return false;
    }
    body.append(data, length);
    return true;
  });
}

void Reply(httplib::Response& res, int status, const std::string& body) {
  res.status = status;
  res.set_content(body, kJson);
}

// One printable line, whatever the client put in its path.
std::string Printable(const std::string& text) {
  // 528 bytes hold the longest valid database request whole: "/db/" (4), a path of 512 and ".json"
  // (5) make 521.
  std::string line = text.substr(0, kMaxPathBytes + 16);
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
  return line;
}

void ReplyError(httplib::Response& res, int status, const std::string& message) {
  // The pair starts with a string, so nlohmann builds an object from it, and dump escapes the
  // message.
  Reply(res, status, nlohmann::json{{"error", message}}.dump());
}

// The rest of a refused body is never read, so the connection cannot carry another request.
void RefuseBody(httplib::Response& res, bool tooLarge) {
  res.set_header("Connection", "close");
  ReplyError(res, tooLarge ? 413 : 400, tooLarge ? "the body is over 4 MiB" : "unreadable body");
}

// A statement that finalises itself, so an early return cannot leak it.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) {
    // A failed prepare leaves stmt null, which callers must test before they bind. Finalising null
    // does nothing.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt); }
  // A copy would finalise the same statement twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

}  // namespace

ServicesServer::ServicesServer(Options options) : requestTime_(options.requestTime) {
  const std::string file = options.databaseFile.empty() ? ":memory:" : options.databaseFile;
  // FULLMUTEX selects SQLite's serialized mode, since serving threads and callers of the accessors
  // share this one connection.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when the open fails, and the message belongs to it,
    // so it is copied before the close. The destructor does not run after a throw here.
    std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open the database " + file + ": " + reason);
  }
  // A statement that meets another process's lock on the file retries for up to 2 seconds before
  // it fails. Read and Write run under mutex_, so the other handlers wait that long too.
  sqlite3_busy_timeout(db_, 2000);
  char* error = nullptr;
  // The primary key on path is what the ON CONFLICT clause in Write relies on. An existing table
  // keeps its rows.
  if (sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS db_values (path TEXT PRIMARY KEY, value TEXT NOT NULL)",
                   nullptr, nullptr, &error) != SQLITE_OK) {
    // The message is SQLite's own allocation: copy it first, then release it with sqlite3_free.
    std::string reason = error ? error : "unknown error";
    sqlite3_free(error);
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot use the database " + file + ": " + reason);
  }
  if (!options.remoteConfigFile.empty()) entries_ = ReadEntriesFile(options.remoteConfigFile);
}

ServicesServer::~ServicesServer() {
  // Must come before the close, because a handler still running would use db_.
  Stop();
  sqlite3_close(db_);
}

nlohmann::json ServicesServer::ReadEntriesFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the remote-config file " + file);
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::json document = engine::JsonDepth::Parse(text.str());
  if (document.is_discarded() || !document.is_object())
    throw std::runtime_error("the remote-config file " + file + " is not a JSON object");
  // Unwrapped only when "entries" is the sole key. {"entries":{"a":1}} serves a, but with a second
  // key b beside it the document itself is the entries, and "entries" is served as text.
  if (document.size() == 1 && document.contains("entries") && document["entries"].is_object())
    document = document["entries"];
  nlohmann::json entries = nlohmann::json::object();
  // Strings are kept as they are, without added quotes; 5 becomes "5" and true becomes "true".
  for (auto& [key, value] : document.items()) entries[key] = value.is_string() ? value : nlohmann::json(value.dump());
  return entries;
}

bool ServicesServer::ValidPath(const std::string& path) {
  if (path.empty() || path.size() > kMaxPathBytes || path.front() == '/' || path.back() == '/') return false;
  // In "a//b" the second slash finds a slash in previous and is refused. Slashes at either end
  // were refused above.
  char previous = '/';
  for (char c : path) {
    if (c == '/') {
      if (previous == '/') return false;  // an empty segment
    } else if (!SegmentChar(c)) {
      return false;
    }
    previous = c;
  }
  return true;
}

int ServicesServer::Start(int port) {
  std::lock_guard control(control_);
  // port_ is written only with control_ held, so it can be read here without mutex_.
  if (running_) return port_;
  const int bound = StartServing(port);
  running_ = bound > 0;
  return running_ ? bound : -1;
}

void ServicesServer::Stop() {
  std::lock_guard control(control_);
  if (!running_) return;
  StopServing();
  running_ = false;
}

void ServicesServer::SetHostile(HostileMode mode) {
  std::lock_guard control(control_);
  if (mode == hostile_) return;
  // Only remembered; the next Start picks the server by it.
  if (!running_) {
    hostile_ = mode;
    return;
  }
  // Runs before hostile_ changes. port_ keeps the number really bound, so a server started with
  // port 0 comes back on the same one. If that fails, running_ turns false and a later Start is
  // needed.
  StopServing();
  hostile_ = mode;
  // The port was just ours; taking it back fails only if another program grabbed it in between.
  running_ = StartServing(port_) > 0;
}

// Expects nothing to be serving. On success exactly one of listener_ and http_ is set; on failure
// neither is, and port_ keeps its old value.
int ServicesServer::StartServing(int port) {
  int bound = -1;
  if (hostile_ != HostileMode::None) {
    listener_ = std::make_unique<HostileListener>(hostile_);
    bound = listener_->Start(port);
    if (bound <= 0) listener_.reset();
  } else {
    auto http = std::make_unique<BoundedHttpServer>(requestTime_);
    http->set_payload_max_length(kMaxBodyBytes);
    http->set_read_timeout(5, 0);
    http->set_write_timeout(5, 0);
    // httplib's own choice here is SO_REUSEPORT, which would let a second listener share the port;
    // SO_REUSEADDR alone lets a restart take the port back from connections still closing.
    http->set_socket_options([](int fd) {
      const int yes = 1;
      ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    if (port == 0) {
      bound = http->bind_to_any_port("127.0.0.1");
    } else if (http->bind_to_port("127.0.0.1", port)) {
      bound = port;
    }
    if (bound <= 0) return -1;
    // The routes are in place before the accepting thread starts, so no request is matched against
    // a half-filled table.
    Route(*http);
    // httplib's stop does nothing before the listening loop runs, so this returns only once it does (or
    // once it has given up).
    auto ended = std::make_shared<std::atomic<bool>>(false);
    httplib::Server* server = http.get();
    // The thread shares ownership of ended because it writes the flag at stop, long after this
    // function has returned. The bare server pointer holds because the thread is joined before the
    // server is destroyed, here and in StopServing.
    thread_ = std::thread([server, ended] {
      server->listen_after_bind();
      *ended = true;
    });
    while (!server->is_running() && !*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (*ended) {
      // A std::thread that is still joinable ends the program when it is assigned to or destroyed,
      // so it is joined before the failure is returned.
      thread_.join();
      return -1;
    }
    http_ = std::move(http);
  }
  if (bound > 0) {
    // control_ is already held, but BaseUrl reads port_ under mutex_ alone.
    std::lock_guard lock(mutex_);
    port_ = bound;
  }
  return bound;
}

void ServicesServer::StopServing() {
  if (listener_) {
    listener_->Stop();
    listener_.reset();
  }
  if (http_) {
    // Stop, join, reset, in this order: the thread is inside the server until listen_after_bind
    // returns. mutex_ must not be held here, as a handler in progress may be waiting for it.
    http_->stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
  }
}

std::string ServicesServer::BaseUrl() const {
  std::lock_guard lock(mutex_);
  return "http://127.0.0.1:" + std::to_string(port_);
}

void ServicesServer::SetRequestLog(std::function<void(const std::string&)> log) {
  std::lock_guard lock(mutex_);
  log_ = std::move(log);
}

void ServicesServer::SetRemoteConfig(nlohmann::json entriesObject) {
  std::lock_guard lock(mutex_);
  entries_ = std::move(entriesObject);
}

void ServicesServer::ThrottleRemoteConfig(int retryAfterSeconds) {
  std::lock_guard lock(mutex_);
  // A negative number clears the throttle just as 0 does.
  throttleSeconds_ = retryAfterSeconds > 0 ? retryAfterSeconds : 0;
}

void ServicesServer::FailRemoteConfig(int httpStatus) {
  std::lock_guard lock(mutex_);
  failStatus_ = httpStatus > 0 ? httpStatus : 0;
}

std::optional<std::string> ServicesServer::DatabaseValue(const std::string& path) const {
  if (!ValidPath(path)) throw std::invalid_argument("malformed database path: " + path);
  std::lock_guard lock(mutex_);
  return Read(path);
}

void ServicesServer::SetDatabaseValue(const std::string& path, std::string rawJson) {
  if (!ValidPath(path)) throw std::invalid_argument("malformed database path: " + path);
  std::lock_guard lock(mutex_);
  if (!Write(path, &rawJson)) throw std::runtime_error("cannot store the database value at " + path);
}

std::vector<nlohmann::json> ServicesServer::CollectedEvents() const {
  std::lock_guard lock(mutex_);
  std::vector<nlohmann::json> events;
  events.reserve(events_.size());
  for (const KeptEvent& kept : events_) events.push_back(kept.event);
  return events;
}

std::optional<std::string> ServicesServer::Read(const std::string& path) const {
  Statement select(db_, "SELECT value FROM db_values WHERE path = ?1");
  if (!select.stmt) return std::nullopt;
  // TRANSIENT has SQLite take its own copy of the text. Parameters count from 1, result columns
  // from 0.
  sqlite3_bind_text(select.stmt, 1, path.data(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(select.stmt) != SQLITE_ROW) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
  // The size is asked for after the text, so it counts the UTF-8 form. The copy is made before
  // select is finalised, which frees the column's memory.
  return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select.stmt, 0)));
}

bool ServicesServer::Write(const std::string& path, const std::string* rawJson) {
  // The upsert keeps one row per path. The delete has no second parameter, so the value is bound
  // only for a write.
  Statement write(db_, rawJson ? "INSERT INTO db_values (path, value) VALUES (?1, ?2) "
                                 "ON CONFLICT(path) DO UPDATE SET value = excluded.value"
                               : "DELETE FROM db_values WHERE path = ?1");
  if (!write.stmt) return false;
  sqlite3_bind_text(write.stmt, 1, path.data(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
  if (rawJson)
    sqlite3_bind_text(write.stmt, 2, rawJson->data(), static_cast<int>(rawJson->size()), SQLITE_TRANSIENT);
  // Deleting a path that has no row also ends in SQLITE_DONE and counts as success.
  return sqlite3_step(write.stmt) == SQLITE_DONE;
}

void ServicesServer::Route(httplib::Server& http) {
  http.Get("/remote-config", [this](const httplib::Request&, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    // The throttle is tested first, so it hides a forced failure until it is cleared.
    if (throttleSeconds_ > 0) {
      res.set_header("Retry-After", std::to_string(throttleSeconds_));
      ReplyError(res, 429, "throttled");
    } else if (failStatus_ > 0) {
      ReplyError(res, failStatus_, "failing on purpose");
    } else {
      Reply(res, 200, nlohmann::json{{"entries", entries_}}.dump());
    }
  });

  // The path is checked by hand rather than by the route, so a malformed one gets 400, not 404.
  const std::string dbRoute = R"(/db/([\s\S]*)\.json)";
  // [\s\S] also matches a newline, which a dot would not, so such a path still reaches ValidPath.
  // The match is greedy: /db/a.json.json yields "a.json", refused for its dot.
  http.Get(dbRoute, [this](const httplib::Request& req, httplib::Response& res) {
    const std::string path = req.matches[1];
    if (!ValidPath(path)) return ReplyError(res, 400, "malformed path");
    std::lock_guard lock(mutex_);
    std::optional<std::string> value = Read(path);
    Reply(res, 200, value ? *value : "null");
  });

  http.Put(dbRoute, [this](const httplib::Request& req, httplib::Response& res,
                           const httplib::ContentReader& reader) {
    std::string body;
    bool tooLarge = false;
    // The body is read before the path is checked, so a 400 for the path leaves no unread bytes on
    // the connection.
    if (!ReadBody(req, reader, body, tooLarge)) return RefuseBody(res, tooLarge);
    const std::string path = req.matches[1];
    if (!ValidPath(path)) return ReplyError(res, 400, "malformed path");
    nlohmann::json value = engine::JsonDepth::Parse(body);
    if (value.is_discarded()) return ReplyError(res, 400, "the body is not JSON");
    std::lock_guard lock(mutex_);
    // The client's own text is stored, not a new dump, so spacing and key order survive. A JSON
    // null removes the row, and the next GET answers null.
    if (!Write(path, value.is_null() ? nullptr : &body)) return ReplyError(res, 500, "database write failed");
    Reply(res, 200, body);
  });

  http.Post("/collect", [this](const httplib::Request& req, httplib::Response& res,
                               const httplib::ContentReader& reader) {
    std::string body;
    bool tooLarge = false;
    if (!ReadBody(req, reader, body, tooLarge)) return RefuseBody(res, tooLarge);
    nlohmann::json batch = engine::JsonDepth::Parse(body);
    // A discarded parse is not an array either, so broken JSON is refused here too.
    if (!batch.is_array()) return ReplyError(res, 400, "the body is not a JSON array");
    // Measured before the lock, which every other handler waits on.
    std::vector<std::size_t> sizes;
    sizes.reserve(batch.size());
    for (const auto& event : batch) sizes.push_back(event.dump().size());
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < batch.size(); ++i) {
      const std::size_t bytes = sizes[i];
      // The move empties batch[i], so its size has to come from the list made earlier.
      events_.push_back({std::move(batch[i]), bytes});
      keptEventBytes_ += bytes;
      // keptEventBytes_ equals the sum of bytes over the queue. With 100000 events kept, a batch
      // of three small ones drops the three oldest. An empty queue has a total of 0, so the loop
      // ends.
      while (events_.size() > kMaxKeptEvents || keptEventBytes_ > kMaxKeptEventBytes) {
        keptEventBytes_ -= events_.front().bytes;
        events_.pop_front();
      }
    }
    Reply(res, 200, "{}");
  });

  http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    std::function<void(const std::string&)> log;
    {
      std::lock_guard lock(mutex_);
      // Copied under the lock and called outside it, so a slow callback does not hold up the
      // handlers.
      log = log_;
    }
    if (log) log(Printable(req.method) + " " + Printable(req.path) + " " + std::to_string(res.status) + " " + std::to_string(res.body.size()));
  });
}

}  // namespace tools
