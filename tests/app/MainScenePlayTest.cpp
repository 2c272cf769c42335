#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the built program headless from a fresh data folder: it boots, moves to the main scene with the
// built-in level list and plays a scripted first level to its win.
class MainScenePlayTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("knockroll-play-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& args) {
    std::string command = std::string(KNOCKROLL_BINARY_DIR) + "/knockroll --data-dir '" +
                          (dir / "data").string() + "' " + args + " >'" + (dir / "out.txt").string() +
                          "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(MainScenePlayTest, TheFirstBuiltInLevelIsWonByItsTwoSwipes) {
  // The first built-in level opens the tutorial: up, then left. The loading screen is gone well before
  // frame 700 (at most 5 s after start at 60 frames a second).
  std::ofstream(dir / "in.txt") << "700 swipe up\n800 swipe left\n";
  ASSERT_EQ(Run("--headless --frames 1000 --input '" + (dir / "in.txt").string() + "' --log '" +
                (dir / "log.txt").string() + "'"),
            0)
      << Read("out.txt");
  const std::string log = Read("log.txt");
  EXPECT_NE(log.find("levels count 150"), std::string::npos) << "the built-in list";
  EXPECT_NE(log.find("OstLogEvent: game_start_stage_1_1"), std::string::npos);
  EXPECT_NE(log.find("OstLogEvent: game_win_level_1 "), std::string::npos) << log;
  EXPECT_EQ(log.find("game_lose_level"), std::string::npos);

  // The same events, flushed at exit, are JSON lines in the data folder's event file.
  std::ifstream events(dir / "data" / "analytics.jsonl");
  std::vector<std::string> names;
  for (std::string line; std::getline(events, line);) {
    auto record = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(record.is_object()) << line;
    if (record.contains("name")) names.push_back(record["name"]);
  }
  for (const char* name : {"game_start_level_1", "game_start_stage_1_1", "game_pass_stage_1_1", "game_win_level_1",
                           "game_start_level_2"})
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
}

TEST_F(MainScenePlayTest, ALevelFileFromTheCommandLineIsPlayedByTheBallRules) {
  // Swipe up: the player rolls to (2, 3) over the coin and knocks (2, 4) off the top; (0, 6) stays.
  // Swipe left next: nothing is in the player's row, so it rolls off the board and the stage is lost.
  std::ofstream(dir / "level.json")
      << R"([{"maps":[{"width":5,"height":7,"ballsTarget":[{"x":2,"y":4},{"x":0,"y":6}],"player":{"x":2,"y":0},)"
         R"("obstacles":[{"x":0,"y":2}],"coins":[{"x":2,"y":2,"coin":5}]}],"coin":10}])";
  std::ofstream(dir / "in.txt") << "700 swipe up\n800 swipe left\n";
  ASSERT_EQ(Run("--headless --frames 900 --level '" + (dir / "level.json").string() + "' --input '" +
                (dir / "in.txt").string() + "' --log '" + (dir / "log.txt").string() + "'"),
            0)
      << Read("out.txt");
  const std::string log = Read("log.txt");
  EXPECT_NE(log.find("levels count 1\n"), std::string::npos) << "the command line's list is played";
  EXPECT_NE(log.find(" on delay new move"), std::string::npos) << "the target ball was pushed";
  EXPECT_NE(log.find("game_lose_level"), std::string::npos) << log;
  EXPECT_EQ(log.find("game_win_level"), std::string::npos);
}

}  // namespace
