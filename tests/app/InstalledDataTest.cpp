#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The built program in an installed layout, <prefix>/bin/knockroll beside <prefix>/share/knockroll, whose
// level list differs from the source tree's. The prefix sits in the build folder, so that the program
// can be a hard link there (a symbolic link would resolve back to the build folder).
class InstalledDataTest : public ::testing::Test {
 protected:
  fs::path prefix = fs::path(KNOCKROLL_BINARY_DIR) / ("installed-data-test-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share");
    std::error_code ec;
    fs::create_hard_link(fs::path(KNOCKROLL_BINARY_DIR) / "knockroll", prefix / "bin/knockroll", ec);
    if (ec) fs::copy_file(fs::path(KNOCKROLL_BINARY_DIR) / "knockroll", prefix / "bin/knockroll");
    fs::copy(KNOCKROLL_DATA_DIR, prefix / "share/knockroll", fs::copy_options::recursive);
    std::ofstream(prefix / "share/knockroll/Levels/levels.json")
        << R"([{"maps":[{"width":5,"height":7,"ballsTarget":[{"x":2,"y":4}],"player":{"x":2,"y":0}}],)"
           R"("coin":10}])";
  }
  void TearDown() override { fs::remove_all(prefix); }

  int Run(const std::string& environment) {
    std::string command = environment + " '" + (prefix / "bin/knockroll").string() +
                          "' --headless --frames 400 --data-dir '" + (prefix / "state").string() + "' >'" +
                          (prefix / "out.txt").string() + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() {
    std::ifstream in(prefix / "out.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(InstalledDataTest, TheDataBesideTheProgramComesBeforeTheEnvironmentAndTheSourceTree) {
  for (const std::string& environment : {std::string("env -u KNOCKROLL_ASSETS"),
                                         std::string("KNOCKROLL_ASSETS='") + KNOCKROLL_DATA_DIR + "'"}) {
    SCOPED_TRACE(environment);
    ASSERT_EQ(Run(environment), 0) << Output();
    EXPECT_NE(Output().find("levels count 1\n"), std::string::npos) << Output();
  }
}

}  // namespace
