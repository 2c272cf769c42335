#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/support/ProgramRun.h"
#include "sdk/notifications/NotificationsKit.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program headless on a data folder of its own.
class ServicesProgramTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("knockroll-services-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir / "data" / "notifications_inbox"); }
  void TearDown() override { fs::remove_all(dir); }

  int Run(int frames, const std::string& args = "") {
    std::string command = std::string(KNOCKROLL_BINARY_DIR) + "/knockroll --headless --data-dir '" +
                          (dir / "data").string() + "' --log '" + (dir / "log.txt").string() + "' --frames " +
                          std::to_string(frames) + " " + args + " >'" + (dir / "out.txt").string() + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Read(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(ServicesProgramTest, TheStoreStartsOnTheShippedCatalogueAndAnOpenedNotificationIsReported) {
  std::ofstream(dir / "data" / "notifications_inbox" / "push.json") << R"({"type": "remote", "data": {"a": "1", "b": "2"}})";
  std::ofstream(dir / "data" / "notifications_inbox" / "broken.json") << "{";
  ASSERT_EQ(Run(600), 0) << Read(dir / "out.txt");
  const std::string log = Read(dir / "log.txt");
  EXPECT_NE(log.find("InitializePurchasing"), std::string::npos) << log;
  EXPECT_EQ(log.find("store: cannot initialise"), std::string::npos) << "the shipped catalogue reads";
  const size_t first = log.find("ostrevnotificationclick remote data: a - 1");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_NE(log.find("ostrevnotificationclick remote data: b - 2", first), std::string::npos);
  EXPECT_NE(log.find("event notification_click"), std::string::npos);
  EXPECT_NE(log.find("ostlog registration token received : "), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "data" / "notifications_inbox" / "rejected" / "broken.json"));
  EXPECT_FALSE(fs::exists(dir / "data" / "notifications_inbox" / "push.json")) << "read once";
}

// 20,000 notifications waiting: each poll of the inbox takes a bounded share, so the frames that read
// it stay short and the rest wait in the inbox. Their cost is the processor's (reading, parsing and
// reporting files), so each such frame's processor time is judged, as far as it exceeds a plain
// frame's (software rendering, and several times more under the sanitizers).
TEST_F(ServicesProgramTest, TwentyThousandWaitingNotificationsAreReadAFewAPollAndNoFrameWaitsOnThem) {
  const fs::path inbox = dir / "data" / "notifications_inbox";
  constexpr int kWaiting = 20000;
  for (int i = 0; i < kWaiting; ++i)
    std::ofstream(inbox / ("n" + std::to_string(i) + ".json")) << R"({"type": "local", "title": "t", "body": "b"})";
  ASSERT_EQ(Run(600, "--frame-times"), 0) << Read(dir / "out.txt");

  std::istringstream log(Read(dir / "log.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  // Each frame with the notifications opened on it: those logged since the frame before, up to its line.
  struct Frame {
    long cpuUs = 0;
    int opened = 0;
  };
  std::vector<Frame> frames;
  std::size_t next = 0;
  for (const app_test::Frame& f : app_test::Frames(lines)) {
    Frame current{f.cpuUs, 0};
    for (; next <= f.line; ++next)
      current.opened += lines[next].find("ostrevnotificationclick : tb") != std::string::npos;
    frames.push_back(current);
  }
  ASSERT_EQ(frames.size(), 600u);

  std::vector<long> cpu;
  int opened = 0;
  int polls = 0;
  for (const Frame& f : frames) {
    cpu.push_back(f.cpuUs);
    opened += f.opened;
    polls += f.opened > 0;
  }
  std::sort(cpu.begin(), cpu.end());
  const long plain = cpu[cpu.size() / 2];
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].opened == 0) continue;
    EXPECT_LE(frames[i].opened, static_cast<int>(sdk::NotificationsKit::kInboxFilesPerPoll)) << "frame " << i;
    EXPECT_LT(frames[i].cpuUs - plain, 20000) << "frame " << i << " read " << frames[i].opened;
  }
  EXPECT_GE(polls, 5) << "polled about once a second once the kit is up";
  size_t left = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(inbox)) left += e.is_regular_file();
  EXPECT_EQ(left, static_cast<size_t>(kWaiting - opened)) << "the rest wait for later polls";
}

}  // namespace
