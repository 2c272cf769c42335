#pragma once
#include <string>

namespace engine {

// Keeps one copy of the game at a time on a data folder: an exclusive flock(2) on the folder's
// "knockroll.lock", held while the object lives. The system drops the lock with the process, so a
// killed copy leaves none behind; the file is opened close-on-exec, so a program the game starts does
// not hold it. flock locks belong to the open file, so a second lock in the same process conflicts too.
class DataFolderLock {
 public:
  enum class State {
    Held,           // this object holds the folder
    HeldElsewhere,  // another copy (or another lock object) holds it
    Unavailable,    // the lock file cannot be made or opened (no folder, a read-only one)
  };

  static constexpr const char* kFileName = "knockroll.lock";

  // Creates the folder if missing and takes the lock without waiting.
  explicit DataFolderLock(const std::string& folder);
  // Lets go of the lock (the file stays).
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }
  // The lock file.
  const std::string& path() const { return path_; }
  // Why the lock is not held; empty when it is.
  const std::string& error() const { return error_; }

 private:
  std::string path_;
  std::string error_;
  State state_ = State::Unavailable;
  int fd_ = -1;
};

}  // namespace engine
