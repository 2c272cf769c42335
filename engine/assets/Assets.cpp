/*
 * Turns an asset name into a file path under the root folder and reads the file whole. LoadText
 * goes through ResolvePath, which checks the name, asks root() for the folder and tries the
 * extensions. The root is worked out again on each call, so SetRoot affects the next lookup; only
 * the installed folder is remembered.
 */
#include "engine/assets/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <iterator>
#include <system_error>

#include "engine/log/Log.h"

#ifndef KNOCKROLL_DATA_DIR
#define KNOCKROLL_DATA_DIR "data"
#endif
#ifndef KNOCKROLL_INSTALLED_DATA_DIR
#define KNOCKROLL_INSTALLED_DATA_DIR "../share/knockroll"
#endif

namespace engine {
namespace {

std::mutex& RootMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& RootOverride() {
  static std::string folder;
  return folder;
}

// The data folder of the prefix the running program is installed in, if it has one; empty otherwise.
// Looked up once: the program does not move.
const std::string& InstalledRoot() {
  static const std::string folder = [] {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::string();
    // A program at /opt/x/bin/game gives /opt/x/share/knockroll with the default setting.
    const fs::path data = (exe.parent_path() / KNOCKROLL_INSTALLED_DATA_DIR).lexically_normal();
    return fs::is_directory(data, ec) ? data.string() : std::string();
  }();
  return folder;
}

bool IsSafe(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos) return false;
  size_t start = 0;
  // Whole components are compared, so "a..b" passes while "a/../b" and a trailing ".." are
  // refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

std::string Assets::root() {
  {
    // The override is copied out under the lock, which is released before the file system is
    // touched.
    std::lock_guard lock(RootMutex());
    if (!RootOverride().empty()) return RootOverride();
  }
  if (!InstalledRoot().empty()) return InstalledRoot();
  const char* env = std::getenv("KNOCKROLL_ASSETS");
  if (env && *env) return env;
  return KNOCKROLL_DATA_DIR;
}

void Assets::SetRoot(const std::string& folder) {
  std::lock_guard lock(RootMutex());
  RootOverride() = folder;
}

std::string Assets::ResolvePath(const std::string& path) {
  if (!IsSafe(path)) {
    Log::Error("Assets: refused the path \"" + path + "\" (absolute or with \"..\")");
    return "";
  }
  std::string base = root();
  base.append("/").append(path);
  // The bare name comes first, so an exact match wins over one with an added extension; a folder
  // of that name is passed over.
  for (const char* extension : {"", ".txt", ".tsv", ".json", ".tab"}) {
    std::string candidate = base;
    candidate.append(extension);
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return "";
}

std::optional<std::string> Assets::LoadText(const std::string& path) {
  std::string file = ResolvePath(path);
  if (file.empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty file yields an empty string; no value means that the file was not found or not read.
  if (!in.is_open() || in.bad()) {
    Log::Error("Assets: cannot read " + file);
    return std::nullopt;
  }
  return text;
}

}  // namespace engine
