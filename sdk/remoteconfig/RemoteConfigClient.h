#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/WallClock.h"
#include "sdk/http/HttpClient.h"

namespace engine {
class MainThreadQueue;
}

namespace sdk {

// Where the remote-config client fetches its document and keeps its cache.
struct RemoteConfigSettings {
  // GET -> 200 {"entries": {"<key>": "<value as text>", ...}}; empty: offline, every fetch fails.
  std::string url;
  // The data folder: the last fetched document and its fetch time are kept in kCacheFile there.
  std::string folder;
};

// How an asynchronous operation of the client ended.
enum class RemoteConfigTask { Completed, Faulted, Cancelled };

// What the client knows of its last fetch.
struct RemoteConfigFetchInfo {
  enum class Status { NoFetchYet, Success, Failure, Pending };
  enum class Reason { None, Throttled, Error };

  Status lastFetchStatus = Status::NoFetchYet;
  Reason lastFetchFailureReason = Reason::None;
  engine::WallClock::TimePoint throttledEndTime{};  // of the last throttled fetch
  engine::WallClock::TimePoint fetchTime{};         // of the document fetched last (none: the epoch)
};

// The remote-configuration client: defaults, a fetch of the remote document over HTTP with a cache
// expiry, activation of what was fetched, and typed reads of the active values (the defaults for keys
// the active document lacks). Every result reaches its callback on the main thread through the queue
// in a later frame, never inside the call; no call waits on the network (requests run on workers with
// 3 s connect and read timeouts). Destroying the client drops every result still to come. Main thread
// only; the queue must outlive the client.
class RemoteConfigClient {
 public:
  static constexpr const char* kCacheFile = "remote_config.json";
  // A longer reply is refused.
  static constexpr std::size_t kMaxReplyBytes = 1024 * 1024;
  // The throttle when a 429 reply gives no readable Retry-After.
  static constexpr int64_t kDefaultRetryAfterSeconds = 60;

  RemoteConfigClient(RemoteConfigSettings settings, engine::MainThreadQueue& queue);
  ~RemoteConfigClient();
  RemoteConfigClient(const RemoteConfigClient&) = delete;
  RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

  // Replaces the defaults (values as text, read by the typed reads); done runs in a later frame.
  void SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void(RemoteConfigTask)> done);
  // Fetches the document unless the cached one is younger than cacheExpiration (then it answers from the
  // cache, with its fetch time, without the network). Completed: the document is fetched (not yet
  // active) and the info says Success. Faulted: the info says why: Failure with Throttled (a 429 reply,
  // or a throttle from an earlier 429 still running: no request is made) or Error (no address, a
  // transport failure, any other status, a body that does not read); Pending when another fetch is
  // still under way (that one goes on). A fetched document is written to the cache.
  void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(RemoteConfigTask)> done);
  // Makes the last fetched document the active one; done gets whether anything new was activated.
  void ActivateAsync(std::function<void(bool activated)> done);

  // The active value of key (else its default), read as the type asked. Never throws: a missing or
  // unreadable value reads as 0, false or "". A whole number is decimal 64-bit text; a bool is "true",
  // "1", "yes", "y", "on" or "t" (any case) for true, anything else false.
  int64_t GetLong(const std::string& key) const;
  bool GetBool(const std::string& key) const;
  std::string GetString(const std::string& key) const;

  const RemoteConfigFetchInfo& info() const { return info_; }

 private:
  struct Document {
    std::map<std::string, std::string> entries;
    engine::WallClock::TimePoint fetchTime{};
  };

  // Runs task in a later frame unless the client is gone by then.
  void Later(std::function<void()> task);
  std::optional<std::string> Find(const std::string& key) const;
  std::optional<Document> ReadCache() const;
  void WriteCache(const Document& document) const;
  void OnReply(const HttpResult& reply, std::function<void(RemoteConfigTask)> done);
  void Fail(RemoteConfigFetchInfo::Reason reason, const std::string& why, std::function<void(RemoteConfigTask)> done);

  RemoteConfigSettings settings_;
  engine::MainThreadQueue& queue_;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> active_;
  std::optional<Document> fetched_;  // not yet activated
  RemoteConfigFetchInfo info_;
  bool fetching_ = false;
  HttpClient http_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sdk
