/*
 * Does all the locking in the constructor: make the folder, open the file, then flock it, stopping
 * at the first failure with the reason in error_. Afterwards fd_ is non-negative only if the lock
 * is held, and the destructor relies on that.
 */
#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

DataFolderLock::DataFolderLock(const std::string& folder) {
  const std::string base = folder.empty() ? "." : folder;
  // A folder "saves" or "saves/" gives "saves/knockroll.lock"; an empty one gives
  // "./knockroll.lock".
  path_ = base + (base.back() == '/' ? "" : "/") + kFileName;
  std::error_code ec;
  std::filesystem::create_directories(base, ec);
  if (ec) {
    error_ = "cannot create the folder " + base + ": " + ec.message();
    return;
  }
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A read-only folder can still hold a lock file made earlier; a read-only open locks as well.
  if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = "cannot open " + path_ + ": " + std::strerror(errno);
    return;
  }
  int rc;
  do {
    rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    state_ = State::Held;
    return;
  }
  state_ = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
  // The message is built before the close below, which may overwrite errno.
  error_ = state_ == State::HeldElsewhere ? path_ + " is held by another copy of the game"
                                          : "cannot lock " + path_ + ": " + std::strerror(errno);
  ::close(fd_);
  fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
