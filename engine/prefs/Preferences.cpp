#include "engine/prefs/Preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The kind column; the numbers are on disk, never renumber them.
constexpr int kText = 1;
constexpr int kInt = 2;
constexpr int kFloat = 3;

// "value" has no declared type, so SQLite keeps each value's own storage class.
constexpr const char* kCreate =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kClear = "DELETE FROM prefs";

// How long one statement waits for a lock once the store is open.
constexpr int kBusyTimeoutMs = 1000;

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int rc() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

bool IsCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Another connection holds the file: it may well let go in a moment.
bool IsBusy(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

enum class OpenResult { Ok, Corrupt, Failed };

struct Opened {
  OpenResult result = OpenResult::Failed;
  int rc = SQLITE_OK;  // what failed, when it did
  sqlite3* db = nullptr;
  std::string why;
  std::map<std::string, std::variant<std::string, int, float>> values;
  std::map<std::string, std::string> unreadable;  // rows with a text key whose value reads as no kind
};

bool ReadRow(sqlite3_stmt* row, std::string* key, std::variant<std::string, int, float>* value) {
  key->clear();
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return false;
  key->assign(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
              static_cast<size_t>(sqlite3_column_bytes(row, 0)));
  int type = sqlite3_column_type(row, 2);
  switch (sqlite3_column_int(row, 1)) {
    case kText:
      if (type != SQLITE_TEXT) return false;
      *value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)),
                           static_cast<size_t>(sqlite3_column_bytes(row, 2)));
      return true;
    case kInt: {
      if (type != SQLITE_INTEGER) return false;
      sqlite3_int64 v = sqlite3_column_int64(row, 2);
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
      *value = static_cast<int>(v);
      return true;
    }
    case kFloat:
      // SQLite stores a NaN as NULL.
      if (type == SQLITE_NULL) {
        *value = std::numeric_limits<float>::quiet_NaN();
        return true;
      }
      if (type != SQLITE_FLOAT) return false;
      *value = static_cast<float>(sqlite3_column_double(row, 2));
      return true;
  }
  return false;
}

// The value column's bytes as stored (a number as its text).
std::string RawValue(sqlite3_stmt* row) {
  const void* bytes = sqlite3_column_blob(row, 2);
  int size = sqlite3_column_bytes(row, 2);
  return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : std::string();
}

// Opens path, checks that it is a whole store of ours (creating the table in an empty file) and reads it.
// A lock another connection holds is waited for up to busyTimeoutMs by each statement.
Opened TryOpen(const std::string& path, int busyTimeoutMs) {
  Opened out;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(path, ec)) && !fs::is_regular_file(path, ec)) {
    out.result = OpenResult::Corrupt;
    out.why = "not a regular file";
    return out;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code) {
    out.result = IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
    out.rc = code;
    out.why = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close_v2(db);
    return out;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeoutMs);
  // The rollback journal with full syncs: a commit is whole on disk before Save returns, and a save
  // cut short is rolled back by the next open.
  for (const char* pragma : {"PRAGMA journal_mode = DELETE", "PRAGMA synchronous = FULL"}) {
    Statement s(db, pragma);
    if (s.rc() != SQLITE_OK) return fail(s.rc());
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) return fail(rc);
  }
  {
    Statement check(db, "PRAGMA quick_check");
    if (check.rc() != SQLITE_OK) return fail(check.rc());
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return fail(rc);
    auto verdict = [&] {
      const unsigned char* text = sqlite3_column_text(check.get(), 0);
      return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
    };
    if (verdict() != "ok") {
      // The first line may only name the database; the one after it says what is wrong.
      std::string why = verdict();
      if (why.rfind("***", 0) == 0 && sqlite3_step(check.get()) == SQLITE_ROW) why = verdict();
      out.why = "failed the integrity check: " + why;
      sqlite3_close_v2(db);
      out.result = OpenResult::Corrupt;
      return out;
    }
  }
  bool hasTable = false;
  {
    Statement find(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    if (find.rc() != SQLITE_OK) return fail(find.rc());
    rc = sqlite3_step(find.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
    hasTable = rc == SQLITE_ROW;
  }
  if (!hasTable) {
    rc = sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  // Every statement Save needs must compile against the table as found, or the schema is not ours.
  for (const char* sql : {kSelect, kUpsert, kDelete}) {
    Statement s(db, sql);
    if (s.rc() == SQLITE_OK) continue;
    int primary = s.rc() & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return fail(s.rc());
    out.why = std::string("broken schema: ") + sqlite3_errmsg(db);
    sqlite3_close_v2(db);
    out.result = OpenResult::Corrupt;
    return out;
  }
  Statement select(db, kSelect);
  if (select.rc() != SQLITE_OK) return fail(select.rc());
  std::string key;
  std::variant<std::string, int, float> value;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    if (ReadRow(select.get(), &key, &value)) {
      out.values[key] = value;
    } else {
      if (!key.empty()) out.unreadable[key] = RawValue(select.get());
      Log::Warning("Preferences: skipped an unreadable entry" +
                   (key.empty() ? std::string() : " \"" + key + "\"") + " in " + path);
    }
  }
  if (rc != SQLITE_DONE) return fail(rc);
  out.result = OpenResult::Ok;
  out.db = db;
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return out;
}

// TryOpen, tried again while another connection holds the file, until the wait is over.
Opened OpenWaiting(const std::string& path, const Preferences::OpenWait& wait) {
  using Clock = std::chrono::steady_clock;
  auto now = wait.now ? wait.now : [] { return Clock::now(); };
  auto sleep = wait.sleep ? wait.sleep : [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
  const Clock::time_point deadline = now() + wait.total;
  for (bool warned = false;; warned = true) {
    Opened opened = TryOpen(path, 0);
    if (opened.result != OpenResult::Failed || !IsBusy(opened.rc)) return opened;
    Clock::time_point t = now();
    if (t >= deadline) return opened;
    if (!warned)
      Log::Warning("Preferences: " + path + " is held by another program (" + opened.why + "); waiting");
    sleep(std::min(wait.step, std::chrono::ceil<std::chrono::milliseconds>(deadline - t)));
  }
}

// Renames path and its journal files to path.corrupt-<unix time>; returns the new name or "".
std::string MoveAside(const std::string& path) {
  std::error_code ec;
  std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string aside = base;
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) return "";
  // A journal left beside the new file would be played into it.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::string side = path + suffix;
    if (!fs::exists(fs::symlink_status(side, ec))) continue;
    fs::rename(side, aside + suffix, ec);
    if (ec) fs::remove_all(side, ec);
  }
  return aside;
}

std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

// Never destroyed: stores may outlive static destruction order.
std::vector<Preferences*>& Live() {
  static auto* live = new std::vector<Preferences*>;
  return *live;
}

}  // namespace

Preferences::Preferences(const std::string& folder) : Preferences(folder, OpenWait{}) {}

Preferences::Preferences(const std::string& folder, OpenWait wait) : folder_(folder.empty() ? "." : folder) {
  path_ = folder_ + (folder_.back() == '/' ? "prefs.db" : "/prefs.db");
  std::error_code ec;
  if (!EnsureOpen(&wait) && fs::exists(fs::symlink_status(path_, ec))) {
    // What it holds is unknown here: a save would write half-known values over the player's.
    readFailed_ = true;
    readError_ = lastError_;
    Log::Error("Preferences: " + path_ + " cannot be read (" + readError_ +
               "); nothing will be written to it");
  }
  std::lock_guard lock(RegistryMutex());
  Live().push_back(this);
  registered_ = true;
}

Preferences::Preferences() {
  std::lock_guard lock(RegistryMutex());
  Live().push_back(this);
  registered_ = true;
}

Preferences::Preferences(FallbackTag) {}

Preferences::~Preferences() {
  Commit(nullptr);
  Close();
  if (registered_) {
    std::lock_guard lock(RegistryMutex());
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
  }
}

Preferences& Preferences::Current() {
  std::lock_guard lock(RegistryMutex());
  if (!Live().empty()) return *Live().back();
  static auto* fallback = new Preferences(FallbackTag{});
  return *fallback;
}

template <class T>
T Preferences::Get(const std::string& key, const T& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return defaultValue;
}

void Preferences::Set(const std::string& key, Value value) {
  values_[key] = std::move(value);
  unreadable_.erase(key);
  changed_.insert(key);
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
  return Get<std::string>(key, defaultValue);
}
void Preferences::SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }
int Preferences::GetInt(const std::string& key, int defaultValue) const {
  return Get<int>(key, defaultValue);
}
void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }
float Preferences::GetFloat(const std::string& key, float defaultValue) const {
  return Get<float>(key, defaultValue);
}
void Preferences::SetFloat(const std::string& key, float value) { Set(key, value); }

bool Preferences::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::optional<std::string> Preferences::UnreadableBytes(const std::string& key) const {
  auto it = unreadable_.find(key);
  if (it == unreadable_.end()) return std::nullopt;
  return it->second;
}

void Preferences::DeleteKey(const std::string& key) {
  values_.erase(key);
  unreadable_.erase(key);
  // Marked even when unknown here: another store may have saved it.
  changed_.insert(key);
}

void Preferences::DeleteAll() {
  values_.clear();
  unreadable_.clear();
  changed_.clear();
  clearPending_ = true;
}

bool Preferences::Save() { return Commit(nullptr); }

bool Preferences::SaveKey(const std::string& key) { return Commit(&key); }

const std::string& Preferences::path() const { return path_; }

void Preferences::Close() {
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool Preferences::EnsureOpen(const OpenWait* wait) {
  if (db_) return true;
  if (path_.empty() || readFailed_) return false;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    lastError_ = "cannot create the folder " + folder_ + ": " + ec.message();
    Log::Error("Preferences: " + lastError_);
    return false;
  }
  Opened opened = wait ? OpenWaiting(path_, *wait) : TryOpen(path_, kBusyTimeoutMs);
  bool fresh = false;
  if (opened.result == OpenResult::Corrupt) {
    std::string aside = MoveAside(path_);
    if (aside.empty()) {
      lastError_ = opened.why + ", and it cannot be moved aside";
      Log::Error("Preferences: " + path_ + " is unreadable (" + opened.why + ") and cannot be moved aside");
      return false;
    }
    Log::Error("Preferences: " + path_ + " is unreadable (" + opened.why + "); moved it to " + aside +
               " and started a fresh store");
    opened = TryOpen(path_, kBusyTimeoutMs);
    fresh = true;
  }
  if (opened.result != OpenResult::Ok) {
    lastError_ = opened.why;
    Log::Error("Preferences: cannot open " + path_ + ": " + opened.why);
    return false;
  }
  db_ = opened.db;
  // What was read fills in every key not changed here since (nothing is, on the first open).
  if (!clearPending_) {
    for (auto& [key, value] : opened.values)
      if (!changed_.count(key)) values_.emplace(key, std::move(value));
    for (auto& [key, bytes] : opened.unreadable)
      if (!changed_.count(key)) unreadable_.emplace(key, std::move(bytes));
  }
  // A fresh file holds nothing: the whole document in memory has to go into it.
  if (fresh)
    for (auto& [key, value] : values_) changed_.insert(key);
  return true;
}

bool Preferences::Commit(const std::string* onlyKey) {
  if (onlyKey ? !changed_.count(*onlyKey) : (changed_.empty() && !clearPending_)) return true;
  auto done = [&] {
    if (!onlyKey) {
      changed_.clear();
      clearPending_ = false;
    } else if (!clearPending_) {
      // A pending DeleteAll would remove the key again: it stays pending for the full Save.
      changed_.erase(*onlyKey);
    }
    return true;
  };
  if (path_.empty()) return done();
  if (readFailed_) return SaveFailed("it could not be read when opened (" + readError_ + ")");
  if (!EnsureOpen(nullptr)) return SaveFailed(lastError_);

  std::string error;
  auto step = [&](sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) return true;
    error = sqlite3_errmsg(db_);
    return false;
  };
  auto exec = [&](const char* sql) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    error = sqlite3_errmsg(db_);
    return false;
  };
  auto write = [&] {
    if (!exec("BEGIN IMMEDIATE")) return false;
    if (!onlyKey && clearPending_ && !exec(kClear)) return false;
    Statement upsert(db_, kUpsert);
    Statement erase(db_, kDelete);
    for (const Statement* s : {&upsert, &erase}) {
      if (s->rc() != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
      }
    }
    std::vector<const std::string*> keys;
    if (onlyKey) {
      keys.push_back(onlyKey);
    } else {
      for (const std::string& key : changed_) keys.push_back(&key);
    }
    for (const std::string* key : keys) {
      auto it = values_.find(*key);
      sqlite3_stmt* stmt = it == values_.end() ? erase.get() : upsert.get();
      sqlite3_bind_text64(stmt, 1, key->data(), key->size(), SQLITE_STATIC, SQLITE_UTF8);
      if (it != values_.end()) {
        const Value& v = it->second;
        if (const std::string* text = std::get_if<std::string>(&v)) {
          sqlite3_bind_int(stmt, 2, kText);
          sqlite3_bind_text64(stmt, 3, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
        } else if (const int* i = std::get_if<int>(&v)) {
          sqlite3_bind_int(stmt, 2, kInt);
          sqlite3_bind_int(stmt, 3, *i);
        } else {
          sqlite3_bind_int(stmt, 2, kFloat);
          sqlite3_bind_double(stmt, 3, std::get<float>(v));
        }
      }
      if (!step(stmt)) return false;
    }
    return exec("COMMIT");
  };
  if (write()) return done();

  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  // The next Save opens the file afresh: one that went bad is moved aside (and the whole document
  // written), one mended meanwhile (made writable, its table put back) is read as it is now.
  Close();
  return SaveFailed(error);
}

bool Preferences::SaveFailed(const std::string& why) {
  anySaveFailed_ = true;
  lastError_ = why;
  Log::Error("Preferences: could not save " + path_ + ": " + why + "; the changes stay pending");
  return false;
}

}  // namespace engine
