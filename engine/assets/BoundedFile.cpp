/*
 * Reads a file in chunks into a growing string and gives up once it holds more than the bound.
 * Each failure goes through Failed, which builds a new Result, so text read so far is dropped.
 */
#include "engine/assets/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

namespace {

BoundedFile::Result Failed(BoundedFile::Status status, std::string error) {
  BoundedFile::Result result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

// Owns the open descriptor, so each return from Read closes it; copying is barred because two
// owners would close it twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

BoundedFile::Result BoundedFile::Read(const std::string& path, std::size_t maxBytes) {
  int fd = -1;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return Failed(Status::Unreadable, std::string("cannot be read (") + std::strerror(errno) + ")");
  Descriptor file(fd);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0)
    return Failed(Status::Unreadable, std::string("cannot be read (") + std::strerror(errno) + ")");
  if (S_ISDIR(info.st_mode)) return Failed(Status::Folder, "is a folder, not a file");

  Result result;
  constexpr std::size_t kChunk = 64 * 1024;
  for (;;) {
    // One byte past the bound tells a file at the bound from a larger one.
    const std::size_t want = std::min(kChunk, maxBytes + 1 - result.text.size());
    const std::size_t had = result.text.size();
    result.text.resize(had + want);
    const ssize_t got = ::read(file.get(), result.text.data() + had, want);
    if (got < 0 && errno == EINTR) {
      // The string was grown before the read, so the unfilled part is cut off before trying again.
      result.text.resize(had);
      continue;
    }
    if (got < 0) return Failed(Status::Unreadable, std::string("cannot be read (") + std::strerror(errno) + ")");
    // A read may return fewer bytes than asked; only a count of 0 ends the file.
    result.text.resize(had + static_cast<std::size_t>(got));
    if (got == 0) break;
    if (result.text.size() > maxBytes) return Failed(Status::TooLarge, "is larger than " + SizeText(maxBytes));
  }
  result.status = Status::Read;
  return result;
}

std::string BoundedFile::SizeText(std::size_t bytes) {
  constexpr std::size_t kKiB = 1024, kMiB = 1024 * 1024;
  // Only exact multiples use the larger unit: 65536 gives "64 KiB", 1536 gives "1536 bytes". The
  // lower limit keeps 0 as "0 bytes".
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace engine
