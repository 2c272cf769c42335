#pragma once
#include <map>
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
// lives in memory and Save reports false. Main thread only; not copyable.
class Preferences {
 public:
  // Opens or creates the store in folder (created if missing) as folder + "/prefs.db" and reads it all.
  explicit Preferences(const std::string& folder);
  // An in-memory store that never touches the disk (tests, fallback). Its Save always succeeds.
  Preferences();
  // Saves pending changes (a failure is logged), then closes the store.
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // The most recently constructed store still alive; a process-wide in-memory one when none is.
  static Preferences& Current();

  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetString(const std::string& key, const std::string& value);
  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  void SetFloat(const std::string& key, float value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  // Removes every key, including keys another store saved meanwhile (at the next Save).
  void DeleteAll();

  // Commits every changed key (and deletion) in one SQLite transaction. Returns false on failure: the
  // failure is logged as an error and the changes stay pending for the next Save.
  bool Save();
  // The database file; empty for an in-memory store.
  const std::string& path() const;

 private:
  friend class Application;
  using Value = std::variant<std::string, int, float>;
  struct FallbackTag {};

  explicit Preferences(FallbackTag);
  // Commits the pending change of one key only, leaving the others pending (the device id is saved
  // at once without committing the game's half-made changes).
  bool SaveKey(const std::string& key);
  bool Commit(const std::string* onlyKey);
  // Opens the file if it is not open yet and reads in every key not changed here since.
  bool EnsureOpen();
  void Close();
  template <class T>
  T Get(const std::string& key, const T& defaultValue) const;
  void Set(const std::string& key, Value value);

  std::string folder_;
  std::string path_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value> values_;
  std::set<std::string> changed_;  // keys set or deleted since the last Save
  bool clearPending_ = false;      // DeleteAll since the last Save
  bool registered_ = false;
};

}  // namespace engine
