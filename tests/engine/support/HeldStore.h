#pragma once
// Tools for tests of a preference store that another program holds.
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/prefs/Preferences.h"

namespace test {

// Another connection holding the store: BEGIN EXCLUSIVE keeps every other connection from reading it.
class ExclusiveHolder {
 public:
  explicit ExclusiveHolder(const std::string& file) {
    holding_ = sqlite3_open(file.c_str(), &db_) == SQLITE_OK &&
               sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~ExclusiveHolder() { Release(); }
  ExclusiveHolder(const ExclusiveHolder&) = delete;
  ExclusiveHolder& operator=(const ExclusiveHolder&) = delete;
  void Release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }
  bool holding() const { return holding_ && db_; }

 private:
  sqlite3* db_ = nullptr;
  bool holding_ = false;
};

// A clock that moves only when the store sleeps on it; onSleep runs after each sleep.
struct FakeClock {
  std::chrono::milliseconds slept{0};
  std::function<void()> onSleep;

  engine::Preferences::OpenWait Wait() {
    engine::Preferences::OpenWait wait;
    wait.now = [this] { return std::chrono::steady_clock::time_point{} + slept; };
    wait.sleep = [this](std::chrono::milliseconds d) {
      slept += d;
      if (onSleep) onSleep();
    };
    return wait;
  }
};

inline std::string FileBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace test
