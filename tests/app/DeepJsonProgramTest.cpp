// The built game, headless, given JSON texts nested far past the depth bound where it reads outside or
// stored JSON at its start: a downloaded level list, the cached one, a level file from the command line
// and the services settings file. Each is refused with one line, and the game plays on what it has.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/prefs/Preferences.h"
#include "engine/support/DeepJson.h"
#include "gameplay/support/LevelText.h"
#include "tools/services/ServicesServer.h"

namespace {

namespace fs = std::filesystem;

// A level list whose one level holds a deep value before its stages.
std::string DeepLevelList() {
  level_test::StageText stage;
  stage.targets = {{0, 3}};
  return "[{\"deep\":" + test::DeepArrays(test::kCrashingDepth) + ",\"maps\":[" + stage.Json() + "]}]";
}

class DeepJsonProgramTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("knockroll-deep-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& args, int frames = 400) {
    const std::string command = std::string(KNOCKROLL_BINARY_DIR) + "/knockroll --headless --frames " +
                                std::to_string(frames) + " --data-dir '" +
                                (dir / "data").string() + "' " + args + " >'" + (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() {
    std::ifstream in(dir / "out.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The output with long lines cut, for failure messages.
  std::string Shown() {
    std::string shown;
    std::istringstream in(Output());
    for (std::string line; std::getline(in, line);) shown += line.substr(0, 160) + "\n";
    return shown;
  }
  int Count(const std::string& text) {
    const std::string out = Output();
    int n = 0;
    for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

TEST_F(DeepJsonProgramTest, ADeepDownloadedListLeavesTheCachedOneAndADeepCacheTheBuiltInOne) {
  ::setenv("no_proxy", "127.0.0.1", 1);
  level_test::StageText stage;
  stage.targets = {{0, 3}};
  const std::string good = level_test::ListJson({level_test::LevelText{{stage}, 5}});
  tools::ServicesServer server({(dir / "server.sqlite").string(), ""});
  ASSERT_GT(server.Start(), 0);
  server.SetDatabaseValue("game_level/20221018", good);
  Write("services.json", "{\"remote_config\": \"" + server.BaseUrl() + "/remote-config\", \"database\": \"" +
                             server.BaseUrl() + "/db\"}");
  const std::string services = "--services '" + (dir / "services.json").string() + "'";
  ASSERT_EQ(Run(services), 0) << Shown();
  ASSERT_NE(Output().find("new task " + good), std::string::npos) << "the good list is cached: " << Shown();

  // The database now serves the deep list: refused as it arrives, the cached list plays. Headless
  // frames take little real time, so the run is long enough for the larger reply to arrive.
  server.SetDatabaseValue("game_level/20221018", DeepLevelList());
  ASSERT_EQ(Run(services, 1500), 0) << Shown();
  EXPECT_EQ(Count("FirebaseCustom: the level read failed: the reply is not JSON"), 1) << Shown();
  EXPECT_EQ(Count("new task "), 0) << Shown();
  EXPECT_NE(Output().find("levels count 1\n"), std::string::npos) << "the cached list plays: " << Shown();
  server.Stop();

  // A deep list in the cache itself (as an older build could have kept it): the built-in list plays.
  {
    engine::Preferences prefs((dir / "data").string());
    prefs.SetString("DATALOCAL", DeepLevelList());
    ASSERT_TRUE(prefs.Save());
  }
  ASSERT_EQ(Run(services), 0) << Shown();
  EXPECT_EQ(Count("the cache level list holds no playable level; falling back to the built-in list"), 1) << Shown();
  EXPECT_NE(Output().find("levels count 150"), std::string::npos) << "the built-in list plays: " << Shown();
}

TEST_F(DeepJsonProgramTest, ADeepLevelFileFallsBackToTheBuiltInList) {
  Write("level.json", DeepLevelList());
  ASSERT_EQ(Run("--level '" + (dir / "level.json").string() + "'"), 0) << Shown();
  EXPECT_EQ(Count("Level list rejected: not well-formed JSON"), 1) << Shown();
  EXPECT_NE(Output().find("levels count 150"), std::string::npos) << "the built-in list plays: " << Shown();
}

TEST_F(DeepJsonProgramTest, ADeepServicesSettingsFileIsRefusedWithOneErrorLineAndTheGameRunsOffline) {
  Write("services.json", "{\"store\": {\"deep\": " + test::DeepArrays(test::kCrashingDepth) +
                             ", \"outcome\": \"succeed\"}, \"database\": \"http://127.0.0.1:9/db\"}");
  ASSERT_EQ(Run("--services '" + (dir / "services.json").string() + "'"), 0) << Shown();
  EXPECT_EQ(Count("services settings: "), 1) << Shown();
  EXPECT_EQ(Count("is refused (it is not a JSON object); every service is offline"), 1) << Shown();
  EXPECT_NE(Output().find("levels count 150"), std::string::npos) << Shown();
}

}  // namespace
