/*
 * Fetches a JSON document of settings and answers typed reads from it. Values pass through three
 * stores: defaults_, fetched_ (the last document, not yet in use) and active_. FetchAsync fills
 * fetched_ from the cache file or, through OnReply, from the network, and ActivateAsync moves it
 * into active_. The getters look through Find, which sees active_ and then defaults_, so a fetch
 * changes no value until it is activated. Outcomes found without the network are reported through
 * the queue, never inside the call.
 */
#include "sdk/remoteconfig/RemoteConfigClient.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/json/JsonDepth.h"
#include "engine/log/Log.h"
#include "sdk/files/DataFile.h"

namespace sdk {
namespace {

using Clock = engine::WallClock;
using Reason = RemoteConfigFetchInfo::Reason;
using Status = RemoteConfigFetchInfo::Status;

int64_t Milliseconds(Clock::TimePoint t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// The whole text must be the number: "-3" reads, while "+5", "12 ", an empty text and a number too
// large for 64 bits give nothing.
std::optional<int64_t> WholeNumber(std::string_view text) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The "entries" object of a document as texts; none when it does not read. Numbers and bools are
// taken in their JSON form, as the typed reads would read them.
std::optional<std::map<std::string, std::string>> Entries(const nlohmann::json& document) {
  if (!document.is_object()) return std::nullopt;
  auto it = document.find("entries");
  if (it == document.end() || !it->is_object()) return std::nullopt;
  std::map<std::string, std::string> entries;
  for (const auto& [key, value] : it->items()) {
    // A text is stored without its quotes, the number 5 as "5" and true as "true". A null, array
    // or object refuses the whole document, not just its entry.
    if (value.is_string())
      entries[key] = value.get<std::string>();
    else if (value.is_number() || value.is_boolean())
      entries[key] = value.dump();
    else
      return std::nullopt;
  }
  return entries;
}

}  // namespace

RemoteConfigClient::RemoteConfigClient(RemoteConfigSettings settings, engine::MainThreadQueue& queue)
    : settings_(std::move(settings)), queue_(queue) {}

// Tasks still waiting in the queue find the flag down or gone and do nothing, so their callbacks
// are not called.
RemoteConfigClient::~RemoteConfigClient() { *alive_ = false; }

void RemoteConfigClient::Later(std::function<void()> task) {
  // Holds the flag weakly, so a queued task does not keep it alive. The test and the task run one
  // after the other, which relies on the client not being destroyed on another thread in between.
  queue_.Post([alive = std::weak_ptr<bool>(alive_), task = std::move(task)] {
    if (auto live = alive.lock(); live && *live) task();
  });
}

void RemoteConfigClient::SetDefaultsAsync(std::map<std::string, std::string> defaults,
                                          std::function<void(RemoteConfigTask)> done) {
  // The new defaults replace the whole earlier set and count at once; only the callback waits for
  // the queue.
  defaults_ = std::move(defaults);
  Later([done = std::move(done)] {
    if (done) done(RemoteConfigTask::Completed);
  });
}

// Leaves fetched_, active_ and the last fetch time as they are, so a failed fetch costs no values.
// It calls done directly, which is why FetchAsync wraps it in Later. An empty why skips the log
// line.
void RemoteConfigClient::Fail(Reason reason, const std::string& why, std::function<void(RemoteConfigTask)> done) {
  info_.lastFetchStatus = Status::Failure;
  info_.lastFetchFailureReason = reason;
  if (!why.empty()) engine::Log::Info("remote config: the fetch failed: " + why);
  if (done) done(RemoteConfigTask::Faulted);
}

void RemoteConfigClient::FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(RemoteConfigTask)> done) {
  // Only one fetch runs at a time. A second call fails without disturbing the first, which sets
  // the final status when it ends.
  if (fetching_) {
    info_.lastFetchStatus = Status::Pending;
    Later([done = std::move(done)] {
      if (done) done(RemoteConfigTask::Faulted);
    });
    return;
  }
  const Clock::TimePoint now = Clock::Now();
  // Comes before the cache, so even a fresh cached document is not served during the throttle. The
  // time is compared again on each call, so the first fetch after the end goes through.
  if (info_.lastFetchFailureReason == Reason::Throttled && now < info_.throttledEndTime) {
    Later([this, done = std::move(done)]() mutable { Fail(Reason::Throttled, "still throttled", std::move(done)); });
    return;
  }
  // A fetch time in the future, as after the clock is set back, does not count as fresh. With an
  // expiration of 3600 s a document 3599 s old is used and one 3600 s old is not; an expiration of
  // 0 always passes the cache by.
  if (std::optional<Document> cached = ReadCache();
      cached && cached->fetchTime <= now && now - cached->fetchTime < cacheExpiration) {
    // Set although no request is made, so a second call before the queued task runs is refused
    // like any other overlap.
    fetching_ = true;
    Later([this, document = std::move(*cached), done = std::move(done)]() mutable {
      fetching_ = false;
      info_.lastFetchStatus = Status::Success;
      info_.lastFetchFailureReason = Reason::None;
      info_.fetchTime = document.fetchTime;
      fetched_ = std::move(document);
      if (done) done(RemoteConfigTask::Completed);
    });
    return;
  }
  if (settings_.url.empty()) {
    Later([this, done = std::move(done)]() mutable { Fail(Reason::Error, "", std::move(done)); });
    return;
  }
  HttpRequest request = HttpRequest::Get(settings_.url);
  request.maxBytes = kMaxReplyBytes;
  fetching_ = true;
  http_.Send(queue_, std::move(request), [this, done = std::move(done)](const HttpResult& reply) mutable {
    // Cleared first, so that done may start the next fetch.
    fetching_ = false;
    OnReply(reply, std::move(done));
  });
}

void RemoteConfigClient::OnReply(const HttpResult& reply, std::function<void(RemoteConfigTask)> done) {
  if (!reply.ok()) return Fail(Reason::Error, reply.error, std::move(done));
  if (reply.status == 429) {
    int64_t seconds = kDefaultRetryAfterSeconds;
    // Only a count of seconds is understood: "120" gives 120, "1000000" is cut to 604800 (seven
    // days), and a date or a negative number keeps the default.
    if (const std::string* after = reply.Header("Retry-After"))
      if (std::optional<int64_t> given = WholeNumber(*after); given && *given >= 0)
        seconds = std::min<int64_t>(*given, 7 * 24 * 3600);
    info_.throttledEndTime = Clock::Now() + std::chrono::seconds(seconds);
    return Fail(Reason::Throttled, "throttled for " + std::to_string(seconds) + " s", std::move(done));
  }
  if (reply.status != 200)
    return Fail(Reason::Error, "status " + std::to_string(reply.status), std::move(done));
  // The reply must read as a whole before anything is stored, so a bad document leaves the cache
  // file and fetched_ untouched.
  std::optional<std::map<std::string, std::string>> entries =
      Entries(engine::JsonDepth::Parse(reply.body));
  if (!entries) return Fail(Reason::Error, "the document does not read", std::move(done));
  Document document{std::move(*entries), Clock::Now()};
  // Written before document is moved away below. A failed write is only logged, and the fetch
  // still succeeds.
  WriteCache(document);
  info_.lastFetchStatus = Status::Success;
  info_.lastFetchFailureReason = Reason::None;
  info_.fetchTime = document.fetchTime;
  fetched_ = std::move(document);
  if (done) done(RemoteConfigTask::Completed);
}

void RemoteConfigClient::ActivateAsync(std::function<void(bool)> done) {
  bool activated = false;
  if (fetched_) {
    // Compared before the move. True means the values really differ, so activating an identical
    // document, or activating again with no new fetch, reports false. The getters see the new
    // values at once, before done runs.
    activated = fetched_->entries != active_;
    active_ = std::move(fetched_->entries);
    fetched_.reset();
  }
  Later([done = std::move(done), activated] {
    if (done) done(activated);
  });
}

// Whatever is missing or malformed counts as no cache, and FetchAsync then goes on to the network.
std::optional<RemoteConfigClient::Document> RemoteConfigClient::ReadCache() const {
  if (settings_.folder.empty()) return std::nullopt;
  std::optional<std::string> text =
      DataFile::Read((std::filesystem::path(settings_.folder) / kCacheFile).string());
  if (!text) return std::nullopt;
  nlohmann::json file = engine::JsonDepth::Parse(*text);
  std::optional<std::map<std::string, std::string>> entries = Entries(file);
  if (!entries) return std::nullopt;
  auto time = file.find("fetch_time_ms");
  if (time == file.end() || !time->is_number_integer()) return std::nullopt;
  // A time before the epoch or past what the clock can hold is no fetch time (and would overflow).
  const int64_t ms = time->get<int64_t>();
  // An unsigned number above INT64_MAX would have wrapped in ms, so the stored value itself is
  // tested.
  if (time->is_number_unsigned() && time->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
  // The bound is the clock's own maximum in milliseconds; a larger count would overflow when
  // turned into the clock's units.
  if (ms < 0 || ms > Milliseconds(Clock::TimePoint::max())) return std::nullopt;
  return Document{std::move(*entries), Clock::TimePoint(std::chrono::milliseconds(ms))};
}

void RemoteConfigClient::WriteCache(const Document& document) const {
  if (settings_.folder.empty()) return;
  // The time is cut down to whole milliseconds, so it never reads back later than the real fetch.
  nlohmann::json file = {{"fetch_time_ms", Milliseconds(document.fetchTime)}, {"entries", document.entries}};
  std::string error;
  if (!DataFile::Replace((std::filesystem::path(settings_.folder) / kCacheFile).string(), file.dump(), error))
    engine::Log::Warning("remote config: the fetched document is not cached: " + error);
}

// An active entry hides the default even when its text is empty.
std::optional<std::string> RemoteConfigClient::Find(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return std::nullopt;
}

int64_t RemoteConfigClient::GetLong(const std::string& key) const {
  std::optional<std::string> text = Find(key);
  // A text that is no whole number, such as "3.5", gives 0; the default is not tried in its place.
  return text ? WholeNumber(*text).value_or(0) : 0;
}

bool RemoteConfigClient::GetBool(const std::string& key) const {
  std::optional<std::string> text = Find(key);
  if (!text) return false;
  std::string lower = *text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Case does not matter but the match is exact: "Yes" and "ON" are true, while "2" and a text
  // with a space around it are false.
  return lower == "true" || lower == "1" || lower == "yes" || lower == "y" || lower == "on" || lower == "t";
}

// An absent key and an empty text look the same to the caller.
std::string RemoteConfigClient::GetString(const std::string& key) const { return Find(key).value_or(""); }

}  // namespace sdk
