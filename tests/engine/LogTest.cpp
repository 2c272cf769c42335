#include "engine/log/Log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The descriptor flags of this process's open file at path, or -1 when none is open there.
int FlagsOfOpenFile(const fs::path& path) {
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    fs::path target = fs::read_symlink(entry.path(), ec);
    if (!ec && target == path) return ::fcntl(std::stoi(entry.path().filename().string()), F_GETFD);
  }
  return -1;
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    std::string pattern = (fs::temp_directory_path() / "log-test-XXXXXX").string();
    dir_ = fs::canonical(::mkdtemp(pattern.data()));
  }
  void TearDown() override {
    engine::Log::SetFile("");
    engine::Log::SetStderr(true);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(LogFileTest, TheFileIsAppendedToAndNotInheritedByProgramsTheGameStarts) {
  const fs::path file = dir_ / "game.log";
  std::ofstream(file) << "earlier run\n";
  ASSERT_TRUE(engine::Log::SetFile(file.string()));
  int flags = FlagsOfOpenFile(file);
  ASSERT_GE(flags, 0) << "the log file is open";
  EXPECT_TRUE(flags & FD_CLOEXEC) << "closed on exec";
  engine::Log::Info("one");
  engine::Log::Warning("two");
  {
    std::ifstream in(file);
    std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(text, "earlier run\none\nwarning: two\n") << "each line is on disk at once";
  }
  EXPECT_TRUE(engine::Log::SetFile(""));
  EXPECT_EQ(FlagsOfOpenFile(file), -1) << "an empty path closes it";
  EXPECT_FALSE(engine::Log::SetFile((dir_ / "no/such/folder/x.log").string()));
}

}  // namespace
