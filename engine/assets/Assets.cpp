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

bool IsSafe(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos) return false;
  size_t start = 0;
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
    std::lock_guard lock(RootMutex());
    if (!RootOverride().empty()) return RootOverride();
  }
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
  if (!in.is_open() || in.bad()) {
    Log::Error("Assets: cannot read " + file);
    return std::nullopt;
  }
  return text;
}

}  // namespace engine
