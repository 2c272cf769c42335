/*
 * Works out the save folder afresh on each call, from a process-wide override and then the
 * environment; the mutex guards the override alone.
 */
#include "engine/prefs/DataFolder.h"

#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

std::mutex& OverrideMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& Override() {
  static std::string folder;
  return folder;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

void DataFolder::SetOverride(const std::string& folder) {
  std::lock_guard lock(OverrideMutex());
  Override() = folder;
}

std::string DataFolder::DefaultFolder() {
  {
    std::lock_guard lock(OverrideMutex());
    // The returned copy is made while the lock is held, so a concurrent SetOverride cannot change
    // the string halfway through.
    if (!Override().empty()) return Override();
  }
  std::string xdg = Env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return xdg + "/knockroll";
  std::string home = Env("HOME");
  if (!home.empty()) return home + "/.local/share/knockroll";
  return "./knockroll-data";
}

}  // namespace engine
