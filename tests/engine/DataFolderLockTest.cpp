/*
 * Checks that DataFolderLock gives a folder to one holder at a time, both within a process and
 * between processes, and says why when it cannot. Each test aims the lock at a `data` path that
 * does not exist yet, inside a fresh temporary folder. For the test between processes, a forked
 * child holds the lock until it is killed and reports over a pipe.
 */
#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using engine::DataFolderLock;
using State = engine::DataFolderLock::State;

namespace {

class DataFolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "folder-lock-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    folder_ = dir_ + "/data";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string dir_;
  std::string folder_;
};

TEST_F(DataFolderLockTest, ASecondLockOnTheFolderFindsItHeldUntilTheFirstGoes) {
  {
    DataFolderLock first(folder_);
    ASSERT_EQ(first.state(), State::Held) << first.error();
    EXPECT_EQ(first.path(), folder_ + "/knockroll.lock");
    EXPECT_TRUE(fs::exists(first.path())) << "the folder is made on demand";
    // Taken in the same process, where classic fcntl record locks would not conflict, since those
    // belong to the process as a whole.
    DataFolderLock second(folder_);
    EXPECT_EQ(second.state(), State::HeldElsewhere);
    EXPECT_NE(second.error().find(first.path()), std::string::npos);
  }
  DataFolderLock again(folder_);
  EXPECT_EQ(again.state(), State::Held);
}

TEST_F(DataFolderLockTest, AKilledCopyLeavesNoLockBehind) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    DataFolderLock lock(folder_);
    char held = lock.state() == State::Held ? 'y' : 'n';
    // The byte tells the parent that the lock has been tried. _exit leaves without running the
    // test program's own exit handlers in the child.
    if (::write(ready[1], &held, 1) != 1) ::_exit(2);
    // Holds the lock until the kill, so its destructor never runs.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char held = 0;
  // Blocks until the child has reported, so the check below cannot run ahead of its lock.
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(held, 'y');
  {
    DataFolderLock other(folder_);
    EXPECT_EQ(other.state(), State::HeldElsewhere) << "another process holds it";
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // waitpid has returned, so the child has ended and its descriptors are closed before this
  // attempt.
  DataFolderLock after(folder_);
  EXPECT_EQ(after.state(), State::Held) << "the system let go of the dead copy's lock";
}

TEST_F(DataFolderLockTest, TheLockFileIsOpenedCloseOnExec) {
  DataFolderLock lock(folder_);
  ASSERT_EQ(lock.state(), State::Held);
  int found = 0;
  // Each entry is a link from an open descriptor to its file, which finds the lock's descriptor
  // without asking the class for it.
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    fs::path target = fs::read_symlink(entry.path(), ec);
    if (ec || target != fs::path(lock.path())) continue;
    ++found;
    int fd = std::stoi(entry.path().filename().string());
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
  }
  // Also makes sure that the loop did not pass by matching nothing.
  EXPECT_EQ(found, 1);
}

TEST_F(DataFolderLockTest, AFolderThatCannotBeMadeLeavesTheLockUnavailable) {
  std::ofstream(folder_) << "a file where the folder should be";
  DataFolderLock lock(folder_);
  EXPECT_EQ(lock.state(), State::Unavailable);
  EXPECT_NE(lock.error().find(folder_), std::string::npos) << lock.error();
}

}  // namespace
