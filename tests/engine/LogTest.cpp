#include "engine/log/Log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/log/LogWriter.h"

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

// A long line goes out on the log's own thread, whole; the lines written after it, on this thread and
// on another, come behind it in the order each thread wrote them, and a flush makes all of them seen.
TEST(LogWriterTest, ALongLineAndTheLinesBehindItKeepTheirOrder) {
  engine::Log::SetStderr(false);
  engine::LogCapture log;
  const std::string longLine = "new task " + std::string(engine::LogWriter::kLongLineBytes * 4, 'x');
  engine::Log::Info("before");
  engine::Log::Info(longLine);
  engine::Log::Info("after 1");
  std::thread other([] {
    for (int i = 0; i < 50; ++i) engine::Log::Info("other " + std::to_string(i));
  });
  engine::Log::Warning("after 2");
  other.join();
  const std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 54u);
  EXPECT_EQ(lines[0], "before");
  EXPECT_EQ(lines[1], longLine);
  std::vector<std::string> mine, others;
  for (std::size_t i = 2; i < lines.size(); ++i) (lines[i].rfind("other ", 0) == 0 ? others : mine).push_back(lines[i]);
  EXPECT_EQ(mine, (std::vector<std::string>{"after 1", "after 2"}));
  ASSERT_EQ(others.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(others[i], "other " + std::to_string(i));
}

}  // namespace
