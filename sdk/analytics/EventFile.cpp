/*
 * Keeps one append handle open across calls, opened by the first Append. size_ follows the file's
 * length, so the roll test needs no disk query. After a failed open the next Append tries again,
 * and failing_ limits a run of failures to one warning.
 */
#include "sdk/analytics/EventFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"

namespace sdk {

namespace fs = std::filesystem;

EventFile::EventFile(std::string folder, std::uintmax_t rollBytes)
    : folder_(std::move(folder)), path_((fs::path(folder_) / kFileName).string()), rollBytes_(rollBytes) {}

EventFile::~EventFile() {
  if (file_) std::fclose(file_);
}

bool EventFile::Writable(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::FILE* file = std::fopen((fs::path(folder) / kFileName).c_str(), "ab");
  if (!file) return false;
  std::fclose(file);
  return true;
}

bool EventFile::Open() {
  if (file_) return true;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  file_ = std::fopen(path_.c_str(), "ab");
  if (!file_) return false;
  // The file may hold lines from an earlier run, which count towards the roll size.
  std::uintmax_t size = fs::file_size(path_, ec);
  size_ = ec ? 0 : size;
  return true;
}

void EventFile::Roll() {
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  fs::rename(path_, fs::path(folder_) / kRolledName, ec);
  if (ec) engine::Log::Warning("analytics: cannot roll " + path_ + ": " + ec.message());
}

bool EventFile::Append(const std::string& lines) {
  bool ok = Open();
  // With a limit of 100, 80 bytes plus 30 rolls and 80 plus 20 does not. An empty file is not
  // rolled, so a batch larger than the limit is still written whole.
  if (ok && size_ > 0 && size_ + lines.size() > rollBytes_) {
    Roll();
    ok = Open();
  }
  if (ok) {
    ok = std::fwrite(lines.data(), 1, lines.size(), file_) == lines.size() && std::fflush(file_) == 0;
    if (ok) size_ += lines.size();
  }
  if (!ok && !failing_)
    engine::Log::Warning("analytics: cannot write " + path_ + ": " + std::strerror(errno));
  failing_ = !ok;
  return ok;
}

}  // namespace sdk
