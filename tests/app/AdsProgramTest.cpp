#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/support/Picture.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "gamedata/support/BuiltInTables.h"
#include "gamedata/tables/ConfigManager.h"

namespace {

namespace fs = std::filesystem;
using engine_test::Picture;
using engine_test::Rgb;

// Runs the built program headless with the simulated ad network's default settings (fill on, a 5 s ad
// watched to the end), from a data folder whose player stands at the given level with the tutorial done.
class AdsProgramTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("knockroll-ads-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  void SeedPlayer(int levelIndex) {
    engine::Log::SetStderr(false);
    engine::Preferences prefs((dir / "data").string());
    {
      engine::Engine eng;
      auto* config = eng.CreateObject("ConfigManager")->AddComponent<ConfigManager>();
      player_test::LoadBuiltInTables(*config);
      engine::GameObject* holder = eng.CreateObject("DataAPIController");
      auto* model = holder->AddComponent<DataModel>();
      auto* data = holder->AddComponent<DataAPIController>();
      data->SetModel(model);
      data->InitData();
      model->UpdateData(DataPath::TUTORIAL, false);
      model->UpdateData(DataPath::CURRENTLEVEL, levelIndex);
    }
    ASSERT_TRUE(prefs.Save());
    engine::Log::SetStderr(true);
  }
  int Run(const std::string& script, const std::string& args) {
    std::ofstream(dir / "in.txt") << script;
    std::string command = std::string(KNOCKROLL_BINARY_DIR) + "/knockroll --headless --dev --data-dir '" +
                          (dir / "data").string() + "' --input '" + (dir / "in.txt").string() + "' --log '" +
                          (dir / "log.txt").string() + "' " + args + " >'" + (dir / "out.txt").string() + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Pixels of the simulated ad's yellow "SIMULATED AD" mark, in its band above the middle.
  static int MarkPixels(const Picture& p) {
    int n = 0;
    for (float y = 1180; y < 1260; y += 4)
      for (float x = 100; x < 980; x += 4) {
        Rgb c = p.At(x, y);
        n += c.r == 255 && c.g == 214 && c.b == 0;
      }
    return n;
  }
  // Pixels that differ between two pictures in the band of rows [y0, y1), columns [x0, x1).
  static int Differing(const Picture& a, const Picture& b, float y0, float y1, float x0 = 0, float x1 = 1080) {
    int n = 0;
    for (float y = y0; y < y1; y += 4)
      for (float x = x0; x < x1; x += 4) {
        Rgb p = a.At(x, y), q = b.At(x, y);
        n += p.r != q.r || p.g != q.g || p.b != q.b;
      }
    return n;
  }
  std::string Shot(const std::string& name, int frame) {
    return " --screenshot " + std::to_string(frame) + ":'" + (dir / name).string() + "'";
  }
};

TEST_F(AdsProgramTest, TheClaimAfterLevelTwelveShowsTheSimulatedInterstitialAndTheHintAdShowsTheArrows) {
  SeedPlayer(11);  // level 12
  ASSERT_EQ(Run("500 click PassTestButton\n760 click ClaimButton\n1200 click HintButton\n",
                "--frames 1700" + Shot("end.png", 700) + Shot("inter.png", 800) + Shot("next.png", 1150) + Shot("video.png", 1300) +
                    Shot("hint.png", 1650)),
            0)
      << Read("out.txt");
  const std::string log = Read("log.txt");
  Picture inter((dir / "inter.png").string()), next((dir / "next.png").string());
  Picture video((dir / "video.png").string()), hint((dir / "hint.png").string());
  ASSERT_TRUE(inter.ok() && next.ok() && video.ok() && hint.ok());
  EXPECT_GT(MarkPixels(inter), 200) << "the claim shows the simulated interstitial";
  EXPECT_EQ(MarkPixels(next), 0) << "it has closed";
  const size_t closed = log.find("event inters_close");
  ASSERT_NE(closed, std::string::npos) << log;
  EXPECT_NE(log.find("event game_start_stage_13_1", closed), std::string::npos) << "then the next level starts";

  EXPECT_GT(MarkPixels(video), 200) << "the hint offer shows a rewarded video";
  EXPECT_NE(log.find("event rewarded_complete"), std::string::npos) << log;
  // The hint strip sits between the board and the bottom row: shown after the video, absent before.
  EXPECT_GT(Differing(next, hint, 270, 380), 500) << "the hint arrows are shown";
}

// A player taps where the video's X is on every frame from the hint's request until its reward check
// ends: the first tap closes the video early, the waiting overlay then takes every tap, and the FREE
// COINS "+" that lies under the X is never reached. An early close pays nothing: the skipped path runs
// and no hint is shown.
TEST_F(AdsProgramTest, TapsOnTheVideosCloseButtonOnEveryFrameCloseItEarlyAndReachNothingUnderIt) {
  SeedPlayer(20);
  // The hint is tapped in frames 500 and 501; its action, the request, runs 0.1 s later, in frame 507.
  // The reward check looks for 2 s after the close, so the overlay goes in frame 628.
  constexpr int kRequest = 507, kCheckEnds = 628;
  std::string script = "500 click HintButton\n";
  for (int frame = kRequest; frame <= kCheckEnds; ++frame)
    script += std::to_string(frame) + (frame % 2 == kRequest % 2 ? " touch down" : " touch up") + " 970 1810\n";
  ASSERT_EQ(Run(script, "--frames 700" + Shot("before.png", 499) + Shot("covered.png", 560) + Shot("after.png", 690)),
            0)
      << Read("out.txt");
  const std::string log = Read("log.txt");
  ASSERT_NE(log.find("event rewarded_show\n"), std::string::npos) << "the video was on screen: " << log;
  EXPECT_NE(log.find("Ostlog: Reward Skip!"), std::string::npos) << "the skipped path ran: " << log;
  EXPECT_NE(log.find("event rewarded_skip"), std::string::npos) << log;
  EXPECT_EQ(log.find("event rewarded_complete"), std::string::npos) << "an early close pays nothing";

  Picture before((dir / "before.png").string()), covered((dir / "covered.png").string()),
      after((dir / "after.png").string());
  ASSERT_TRUE(before.ok() && covered.ok() && after.ok());
  EXPECT_EQ(MarkPixels(covered), 0) << "the first tap closed the video";
  EXPECT_GT(Differing(before, covered, 1500, 1900), 1000) << "the waiting overlay dims the HUD";
  // Left of the board, where the FREE COINS card would lie, and the hint strip's band: as before.
  EXPECT_EQ(Differing(before, after, 660, 1340, 150, 340), 0) << "no tap reached the coins' plus button: the FREE COINS offer is closed";
  EXPECT_EQ(Differing(before, after, 270, 380), 0) << "no hint arrows";
}

TEST_F(AdsProgramTest, ServicesSettingsWithoutFillLeaveNoBannerAndTheHintOfferSaysNoAdIsAvailable) {
  SeedPlayer(20);
  std::ofstream(dir / "services.json") << R"({"ads_app_key": "a-key", "ads": {"fill": false}})";
  ASSERT_EQ(Run("500 click HintButton\n",
                "--services '" + (dir / "services.json").string() + "' --frames 560" + Shot("none.png", 510)),
            0)
      << Read("out.txt");
  const std::string log = Read("log.txt");
  EXPECT_NE(log.find("ads: the simulated network starts with its application key"), std::string::npos) << log;
  EXPECT_NE(log.find("event banner_show_fail"), std::string::npos);
  EXPECT_NE(log.find("event rewarded_show_fail"), std::string::npos);
  EXPECT_EQ(log.find("event rewarded_show "), std::string::npos);
  Picture none((dir / "none.png").string());
  ASSERT_TRUE(none.ok());
  EXPECT_EQ(MarkPixels(none), 0);
  const Rgb bottom = none.At(540, 50);
  EXPECT_FALSE(bottom.r == 40 && bottom.g == 40 && bottom.b == 48) << "no banner strip";
}

}  // namespace
