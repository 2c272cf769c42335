#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the built program headless on a data folder of its own.
class ServicesProgramTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("knockroll-services-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir / "data" / "notifications_inbox"); }
  void TearDown() override { fs::remove_all(dir); }

  int Run(int frames) {
    std::string command = std::string(KNOCKROLL_BINARY_DIR) + "/knockroll --headless --data-dir '" +
                          (dir / "data").string() + "' --log '" + (dir / "log.txt").string() + "' --frames " +
                          std::to_string(frames) + " >'" + (dir / "out.txt").string() + "' 2>&1";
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

}  // namespace
