/*
 * Queues database writes and sends them over HTTP from the front of one deque, while reads go
 * straight out and may overlap them. Write checks and appends, SaveQueue mirrors the deque to
 * disk, SendNext sends the front, and OnWritten decides from the reply whether that entry leaves
 * or stays. sending_ marks a front entry whose outcome is awaited, so that entry must stay in
 * front until OnWritten has run. Refusals and offline failures pass through Later, so they arrive
 * as asynchronously as real replies.
 */
#include "sdk/database/DatabaseClient.h"

#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/json/JsonDepth.h"
#include "engine/log/Log.h"
#include "sdk/files/DataFile.h"

namespace sdk {
namespace {

bool IsJson(const std::string& text) { return engine::JsonDepth::Accept(text); }

// Whether a text that reads as JSON holds the one value null: the literal with the blanks and the
// leading byte-order mark the reader skips, so a large reply is not built as a value to ask.
bool IsNullJson(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::size_t first = text.find_first_not_of(" \t\n\r");
  // For "\n null " first is 2, the literal matches and only a blank follows, so it is null; a JSON
  // string holding null starts with a quote and is not. Relies on the text having passed IsJson.
  return first != std::string_view::npos && text.substr(first, 4) == "null" &&
         text.find_first_not_of(" \t\n\r", first + 4) == std::string_view::npos;
}

}  // namespace

// Trailing slashes are cut so that Url joins with a single one; a base of slashes alone ends up
// empty and counts as offline.
DatabaseClient::DatabaseClient(DatabaseSettings settings, engine::MainThreadQueue& queue)
    : settings_(std::move(settings)), queue_(queue) {
  while (!settings_.baseUrl.empty() && settings_.baseUrl.back() == '/') settings_.baseUrl.pop_back();
}

// Tasks already queued by Later hold alive_ weakly and find it false or gone, so they skip this
// object; HTTP callbacks are cancelled by http_'s own destructor.
DatabaseClient::~DatabaseClient() { *alive_ = false; }

bool DatabaseClient::IsValidPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  char previous = '/';
  for (char c : path) {
    if (c == '/') {
      if (previous == '/') return false;  // an empty segment
    } else if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') {
      // Dots, '?', '#' and '%' end here as well, so a path cannot change the shape of the URL that
      // Url builds around it.
      return false;
    }
    previous = c;
  }
  return true;
}

void DatabaseClient::Later(std::function<void()> task) {
  queue_.Post([alive = std::weak_ptr<bool>(alive_), task = std::move(task)] {
    if (auto live = alive.lock(); live && *live) task();
  });
}

std::string DatabaseClient::Url(const std::string& path) const { return settings_.baseUrl + "/" + path + ".json"; }

std::string DatabaseClient::PendingPath() const {
  return (std::filesystem::path(settings_.folder) / kPendingFile).string();
}

void DatabaseClient::SetPersistenceEnabled(bool enabled) {
  if (enabled == persistence_) return;
  persistence_ = enabled;
  if (!enabled || settings_.folder.empty()) return;
  std::optional<std::string> text = DataFile::Read(PendingPath());
  if (!text) return;
  nlohmann::json kept = engine::JsonDepth::Parse(*text);
  if (!kept.is_array()) {
    engine::Log::Warning("database: the kept writes do not read; they are dropped");
    DataFile::Remove(PendingPath());
    return;
  }
  std::deque<PendingWrite> earlier;
  for (const nlohmann::json& entry : kept) {
    // The const operator[] needs an existing key, so contains is asked first; a malformed entry is
    // skipped and the rest still load.
    if (!entry.is_object() || !entry.contains("path") || !entry.contains("value") || !entry["path"].is_string() ||
        !entry["value"].is_string())
      continue;
    std::string path = entry["path"].get<std::string>();
    std::string value = entry["value"].get<std::string>();
    if (IsValidPath(path) && IsJson(value)) earlier.push_back({std::move(path), std::move(value), {}});
  }
  // Kept writes go before any made in this run, so the server sees them in the order they were made.
  const bool wasSending = sending_;
  // The entry in flight must stay in front, since OnWritten removes whatever is there: with A in
  // flight, B waiting and K1, K2 on disk, the queue becomes A, K1, K2, B.
  std::size_t inFlight = wasSending ? 1 : 0;
  writes_.insert(writes_.begin() + static_cast<std::ptrdiff_t>(inFlight), earlier.begin(), earlier.end());
  SaveQueue();
  if (!sending_) SendNext();
}

void DatabaseClient::SaveQueue() {
  if (!persistence_ || settings_.folder.empty()) return;
  if (writes_.empty()) {
    DataFile::Remove(PendingPath());
    return;
  }
  nlohmann::json kept = nlohmann::json::array();
  for (const PendingWrite& write : writes_) kept.push_back({{"path", write.path}, {"value", write.value}});
  std::string error;
  if (!DataFile::Replace(PendingPath(), kept.dump(), error))
    engine::Log::Warning("database: the writes to send later are not kept: " + error);
}

void DatabaseClient::ReadOnce(const std::string& path, ReadDone done, ReadCheck check) {
  auto fail = [this, &done](std::string why) {
    Later([done = std::move(done), why = std::move(why)] {
      DatabaseRead read;
      read.error = why;
      if (done) done(std::move(read));
    });
  };
  if (!IsValidPath(path)) return fail("the path \"" + path + "\" is not made of letters, digits, _ and -");
  if (settings_.baseUrl.empty()) return fail("no database address (offline)");
  HttpRequest request = HttpRequest::Get(Url(path));
  request.maxBytes = kMaxReplyBytes;
  // Filled on the worker, read by the callback after it.
  auto outcome = std::make_shared<DatabaseRead>();
  auto judge = [outcome, check = std::move(check)](const HttpResult& reply) {
    DatabaseRead& read = *outcome;
    if (!reply.ok()) {
      read.error = reply.error;
    } else if (reply.status != 200) {
      read.error = "status " + std::to_string(reply.status);
    } else if (!IsJson(reply.body)) {
      read.error = "the reply is not JSON";
    } else {
      read.ok = true;
      // A stored null leaves ok true and value empty, which sets it apart from a failure; the
      // check is then not run.
      if (!IsNullJson(reply.body)) read.value = reply.body;
    }
    if (check && read.value) read.checked = check(*read.value);
  };
  http_.Send(
      queue_, std::move(request),
      [done = std::move(done), outcome](const HttpResult&) {
        if (done) done(std::move(*outcome));
      },
      std::move(judge));
}

void DatabaseClient::Write(const std::string& path, std::string rawJson, WriteDone done) {
  std::string refusal;
  if (!IsValidPath(path))
    refusal = "the path \"" + path + "\" is not made of letters, digits, _ and -";
  else if (!IsJson(rawJson))
    refusal = "the value for \"" + path + "\" is not JSON";
  if (!refusal.empty()) {
    engine::Log::Warning("database: a write is refused: " + refusal);
    Later([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  writes_.push_back({path, std::move(rawJson), std::move(done)});
  // Saved before sending, so with persistence on a write cut off by a crash is still on disk for
  // the next start.
  SaveQueue();
  if (!sending_) SendNext();
}

void DatabaseClient::SendNext() {
  if (writes_.empty()) return;
  sending_ = true;
  const PendingWrite& next = writes_.front();
  if (settings_.baseUrl.empty()) {
    // Posting instead of calling OnWritten here keeps done from running inside Write.
    Later([this] {
      HttpResult offline;
      offline.error = "no database address (offline)";
      OnWritten(offline);
    });
    return;
  }
  HttpRequest request = HttpRequest::Put(Url(next.path), next.value, "application/json");
  request.maxBytes = kMaxReplyBytes;
  // A bare this is enough: http_ is a member and cancels its requests when destroyed.
  http_.Send(queue_, std::move(request), [this](const HttpResult& reply) { OnWritten(reply); });
}

void DatabaseClient::OnWritten(const HttpResult& reply) {
  sending_ = false;
  if (writes_.empty()) return;
  const bool delivered = reply.ok() && reply.status >= 200 && reply.status < 300;
  // With persistence on, a 404 drops the write, so it does not block those behind it, while a 503
  // or a lost connection keeps it; without persistence any failure drops it.
  const bool refused = reply.ok() && reply.status >= 400 && reply.status < 500;
  if (delivered || refused || !persistence_) {
    PendingWrite write = std::move(writes_.front());
    writes_.pop_front();
    SaveQueue();
    if (!delivered)
      engine::Log::Warning("database: the write to \"" + write.path + "\" is dropped: " +
                           (reply.ok() ? "status " + std::to_string(reply.status) : reply.error));
    if (write.done) write.done(delivered);
    SendNext();
    return;
  }
  // Not delivered: this write and every one after it wait for the next start or the next write.
  engine::Log::Warning("database: the write to \"" + writes_.front().path + "\" is kept to be sent later: " +
                       (reply.ok() ? "status " + std::to_string(reply.status) : reply.error));
  // The callbacks are taken out first, because one may call Write and change writes_ during the
  // loop; the entries stay without them, so a later delivery is not reported.
  std::deque<WriteDone> told;
  for (PendingWrite& write : writes_)
    if (write.done) told.push_back(std::exchange(write.done, {}));
  for (WriteDone& done : told) done(false);
}

}  // namespace sdk
