#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

// The key-value store the game saves its progress in, on SQLite. Each value has a kind (text, int or
// float); a getter of another kind returns its default. Writes stay in memory until Save, which commits
// them all in one transaction, so a crash at any point leaves the last successful Save whole.
// A store whose file is not a readable store (not SQLite, broken schema) is moved aside with a
// ".corrupt-<unix time>" suffix and replaced by a fresh one; opening never fails, at worst the store
// lives in memory and Save reports false. A store file that exists but cannot be read (another process
// holds it past the wait, no permission) is never written: readFailed() tells, and every Save fails.
// Main thread only; not copyable.
class Preferences {
 public:
  // How long opening waits for a store another process holds ("database is locked"), trying again every
  // step; tests pass their own clock and sleep.
  struct OpenWait {
    std::chrono::milliseconds total{5000};
    std::chrono::milliseconds step{100};
    std::function<std::chrono::steady_clock::time_point()> now;  // default: the steady clock
    std::function<void(std::chrono::milliseconds)> sleep;        // default: sleeps the thread
  };

  // Opens or creates the store in folder (created if missing) as folder + "/prefs.db" and reads it all,
  // waiting up to 5 s for a store another process holds.
  explicit Preferences(const std::string& folder);
  Preferences(const std::string& folder, OpenWait wait);
  // An in-memory store that never touches the disk (tests, fallback). Its Save always succeeds.
  Preferences();
  // Saves pending changes (a failure is logged), then closes the store.
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // The most recently constructed store still alive; a process-wide in-memory one when none is.
  static Preferences& Current();

  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  // Takes the text by value, so that a whole document handed over as a temporary is moved, not copied.
  void SetString(const std::string& key, std::string value);
  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  void SetFloat(const std::string& key, float value);
  bool HasKey(const std::string& key) const;
  // The stored bytes of key's entry when the file holds one that reads as no kind here (a blob, a kind
  // this version does not know); nullopt otherwise. Setting or deleting the key forgets them.
  std::optional<std::string> UnreadableBytes(const std::string& key) const;
  void DeleteKey(const std::string& key);
  // Removes every key, including keys another store saved meanwhile (at the next Save).
  void DeleteAll();

  // Commits every changed key (and deletion) in one SQLite transaction. Returns false on failure: the
  // failure is logged as an error and the changes stay pending for the next Save, which opens the file
  // afresh (a file mended meanwhile then takes them).
  bool Save();
  // The database file; empty for an in-memory store.
  const std::string& path() const;
  // The file exists but could not be read when the store was opened; nothing is ever written to it.
  bool readFailed() const { return readFailed_; }
  // Why it could not be read ("database is locked"); empty unless readFailed().
  const std::string& readError() const { return readError_; }
  // Some Save (or the device id's own save) has failed since the store was opened.
  bool anySaveFailed() const { return anySaveFailed_; }
  // Why the latest failed save failed ("attempt to write a readonly database"); empty when none has.
  const std::string& lastError() const { return lastError_; }

 private:
  friend class Application;
  using Value = std::variant<std::string, int, float>;
  struct FallbackTag {};

  explicit Preferences(FallbackTag);
  // Commits the pending change of one key only, leaving the others pending (the device id is saved
  // at once without committing the game's half-made changes).
  bool SaveKey(const std::string& key);
  bool Commit(const std::string* onlyKey);
  // Logs a failed save and notes why; returns false.
  bool SaveFailed(const std::string& why);
  // Opens the file if it is not open yet and reads in every key not changed here since. With wait, a
  // store another process holds is tried again until the wait is over; without, it is tried once.
  // On failure the reason is in lastError_.
  bool EnsureOpen(const OpenWait* wait);
  void Close();
  template <class T>
  T Get(const std::string& key, const T& defaultValue) const;
  void Set(const std::string& key, Value value);

  std::string folder_;
  std::string path_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value> values_;
  std::map<std::string, std::string> unreadable_;  // entries read as no kind, by key: their bytes
  std::set<std::string> changed_;  // keys set or deleted since the last Save
  bool clearPending_ = false;      // DeleteAll since the last Save
  bool registered_ = false;
  bool readFailed_ = false;
  bool anySaveFailed_ = false;
  std::string readError_;
  std::string lastError_;
};

}  // namespace engine
