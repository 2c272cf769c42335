#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/http/HttpClient.h"

namespace engine {
class MainThreadQueue;
}

namespace sdk {

// Where the realtime-database client reads and writes.
struct DatabaseSettings {
  // The database root: values live at <baseUrl>/<path>.json. Empty: offline, every request fails.
  std::string baseUrl;
  // The data folder: with persistence on, writes not yet delivered are kept in kPendingFile there.
  std::string folder;
};

// The outcome of a read: ok with the raw JSON text stored at the path (none when nothing is stored,
// the server's `null`), or a failure saying why.
struct DatabaseRead {
  bool ok = false;
  std::optional<std::string> value;
  std::string error;
  bool checked = false;  // what ReadOnce's check said of the value (false without a check or a value)
};

// A client of a realtime database in its common REST form: GET <base>/<path>.json answers the raw JSON
// value stored at path (`null` for none), PUT stores a raw JSON value there. Paths are slash-separated
// segments of letters, digits, "_" and "-". Writes go out one at a time in the order made. With
// persistence on, a write that cannot be delivered (no address, a transport failure, a 5xx reply) is
// kept on disk with every write after it, and they are sent, in order, when persistence is next
// switched on (at the next start) or when a later write is made; a write the server refuses (4xx) is
// dropped. Results reach their callbacks on the main thread through the queue in a later frame; no call
// waits on the network. Destroying the client drops the results still to come (kept writes stay on
// disk). Main thread only; the queue must outlive the client.
class DatabaseClient {
 public:
  static constexpr const char* kPendingFile = "database_writes.json";
  // A longer reply (headers and body) is refused.
  static constexpr std::size_t kMaxReplyBytes = 4 * 1024 * 1024;

  using ReadDone = std::function<void(DatabaseRead)>;  // handed over: a large value moves on
  // Judges a value read, on the request's worker (see HttpClient::WorkerStep): it must touch nothing
  // but the text.
  using ReadCheck = std::function<bool(const std::string& value)>;
  // true: the server stored the value; false: not delivered (kept, with persistence on) or refused.
  using WriteDone = std::function<void(bool delivered)>;

  DatabaseClient(DatabaseSettings settings, engine::MainThreadQueue& queue);
  ~DatabaseClient();
  DatabaseClient(const DatabaseClient&) = delete;
  DatabaseClient& operator=(const DatabaseClient&) = delete;

  // Whether path is one or more segments of letters, digits, "_" and "-" joined by "/".
  static bool IsValidPath(std::string_view path);

  // Switching it on loads the writes kept by an earlier run ahead of any made since and starts
  // sending them. Switching it off keeps what is on disk.
  void SetPersistenceEnabled(bool enabled);
  bool persistenceEnabled() const { return persistence_; }

  // Reads the value at path once. A bad path, a failure, a status other than 200 or a body that is not
  // JSON fails. The reply is judged on the request's worker, with the check if one is given, so a large
  // one costs the main thread nothing.
  void ReadOnce(const std::string& path, ReadDone done, ReadCheck check = {});
  // Stores rawJson at path (a bad path or a text that is not JSON is refused at once, never kept).
  void Write(const std::string& path, std::string rawJson, WriteDone done = {});

  // Writes made or kept and not yet delivered, the one being sent included.
  std::size_t queuedWrites() const { return writes_.size(); }

 private:
  struct PendingWrite {
    std::string path;
    std::string value;
    WriteDone done;
  };

  void Later(std::function<void()> task);
  std::string Url(const std::string& path) const;
  std::string PendingPath() const;
  void SaveQueue();
  void SendNext();
  void OnWritten(const HttpResult& reply);

  DatabaseSettings settings_;
  engine::MainThreadQueue& queue_;
  bool persistence_ = false;
  std::deque<PendingWrite> writes_;
  bool sending_ = false;
  HttpClient http_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sdk
