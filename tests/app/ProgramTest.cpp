#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/wait.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/Preferences.h"
#include "engine/support/Sanitizers.h"
#include "gameplay/level/LevelListSource.h"
#include "gameplay/support/LevelText.h"
#include "sdk/services/ServicesSettings.h"
#include "sdk/support/LoopbackPort.h"
#include "tools/services/ServicesServer.h"

namespace {

namespace fs = std::filesystem;

// A virtual memory limit on a child guards the machine should a file option be read unbounded again;
// the sanitizers reserve far more address space than any limit would allow.
using test_support::kSanitized;

// Runs the built program headless in a fresh data folder; returns its exit status.
class ProgramTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("knockroll-program-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& args, const std::string& shellPrefix = "") {
    std::string command = shellPrefix + std::string(KNOCKROLL_BINARY_DIR) + "/knockroll --data-dir '" + (dir / "data").string() +
                          "' " + args + " >'" + (dir / "out.txt").string() + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() {
    std::ifstream in(dir / "out.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

  // A first run makes the player document; the tutorial is then marked done so the HUD's buttons show,
  // and the balance set to gold.
  void FirstRunPastTheTutorial(int gold = 0) {
    ASSERT_EQ(Run("--headless --frames 60"), 0) << Output();
    engine::Preferences prefs((dir / "data").string());
    std::string document = prefs.GetString("PlayerData");
    for (auto [from, to] : {std::pair<std::string, std::string>{"\"tutorial\":true", "\"tutorial\":false"},
                            {"\"gold\":0,", "\"gold\":" + std::to_string(gold) + ","}}) {
      ASSERT_NE(document.find(from), std::string::npos) << document;
      document.replace(document.find(from), from.size(), to);
    }
    prefs.SetString("PlayerData", document);
    ASSERT_TRUE(prefs.Save());
  }
  std::string StoredDocument() {
    engine::Preferences prefs((dir / "data").string());
    return prefs.GetString("PlayerData");
  }

  // The colour of a screenshot pixel, y counted from the top.
  static SDL_Color Pixel(SDL_Surface* s, int x, int y) {
    SDL_Color c{};
    Uint32 value = 0;
    std::memcpy(&value, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
};

TEST_F(ProgramTest, HeadlessRunShowsTheLoadingScreenThenTheBoardWithNoDisplay) {
  ::unsetenv("DISPLAY");
  fs::path loading = dir / "loading.png", board = dir / "main.png";
  ASSERT_EQ(Run("--headless --frames 400 --screenshot 60:'" + loading.string() + "' --screenshot 399:'" +
                board.string() + "'"),
            0)
      << Output();
  SDL_Surface* first = IMG_Load(loading.c_str());
  SDL_Surface* last = IMG_Load(board.c_str());
  ASSERT_NE(first, nullptr) << IMG_GetError();
  ASSERT_NE(last, nullptr) << IMG_GetError();
  EXPECT_EQ(first->w, 1080);
  EXPECT_EQ(first->h, 1920);
  SDL_Color background = Pixel(first, 20, 20);
  EXPECT_EQ((std::vector<int>{background.r, background.g, background.b}), (std::vector<int>{24, 32, 56}))
      << "the loading screen covers frame 60";
  // The board sits in the middle of the screen: the loading screen has gone and the board shows there.
  int differing = 0;
  for (int y = 700; y < 1300; y += 50)
    for (int x = 100; x < 1000; x += 50) {
      SDL_Color a = Pixel(first, x, y), b = Pixel(last, x, y);
      differing += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  EXPECT_GT(differing, 100) << "frame 399 shows the main scene";
  SDL_FreeSurface(first);
  SDL_FreeSurface(last);
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.db")) << "the store is saved on exit";
  EXPECT_NE(Output().find("levels count 150"), std::string::npos) << "the built-in list is played";
}

TEST_F(ProgramTest, BadCommandLinesAndScriptsExitWithStatusTwo) {
  EXPECT_EQ(Run("--no-such-option"), 2);
  EXPECT_NE(Output().find("unknown option"), std::string::npos);
  EXPECT_EQ(Run("--headless"), 2) << "headless needs --frames";
  Write("bad.txt", "3 swipe sideways\n");
  EXPECT_EQ(Run("--headless --frames 3 --input '" + (dir / "bad.txt").string() + "'"), 2);
  EXPECT_NE(Output().find("line 1"), std::string::npos);
  Write("far.txt", "1 key a\n18446744073709551615 swipe up\n");
  EXPECT_EQ(Run("--headless --frames 3 --input '" + (dir / "far.txt").string() + "'"), 2)
      << "a frame out of range is malformed, not frame 0";
  EXPECT_NE(Output().find("line 2"), std::string::npos);
  EXPECT_EQ(Run("--help"), 0);
}

// A window run with nothing to show it on stops at once, saying why on standard error with both ways
// out (a display, or --headless), instead of playing unseen until killed. The bound of frames only keeps
// a run that would play short.
TEST_F(ProgramTest, AWindowRunWithNoDisplayToShowItSaysSoAndExitsWithStatusOne) {
  const char* environments[] = {
      "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",  // SDL chooses for itself
      "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
      "-u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy DISPLAY=:1",
      "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4093",  // no server there
  };
  for (const char* environment : environments) {
    const std::string command = std::string("env ") + environment + " '" + KNOCKROLL_BINARY_DIR +
                                "/knockroll' --data-dir '" + (dir / "data").string() + "' --frames 300 >'" +
                                (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(dir / "err.txt");
    const std::string err(std::istreambuf_iterator<char>(in), {});
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << environment << ": " << err;
    EXPECT_NE(err.find("no display for the window"), std::string::npos) << environment << ": " << err;
    EXPECT_NE(err.find("DISPLAY"), std::string::npos) << environment;
    EXPECT_NE(err.find("--headless"), std::string::npos) << environment;
  }
}

// A real display, the virtual one of the X server for tests, still opens the window and plays.
TEST_F(ProgramTest, AWindowRunOnAVirtualXDisplayPlaysAndExitsWithStatusZero) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  // The display's drawing library is not built with ThreadSanitizer, whose reports inside it stop the game.
  if (test_support::kThreadSanitized) GTEST_SKIP() << "the X drawing library is not instrumented";
  // A server number of this run's own, so that runs side by side do not reach for the same one first;
  // drawn in software, as the virtual display has no graphics card.
  const std::string server = std::to_string(100 + ::getpid() % 5000);
  EXPECT_EQ(Run("--frames 30",
                "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_RENDER_DRIVER=software xvfb-run -n " + server + " -a "),
            0)
      << Output();
  EXPECT_EQ(Output().find("no display for the window"), std::string::npos) << Output();
}

// A text of exactly size bytes from start, padded with blanks, or with '#' comment lines for a script.
std::string Padded(std::string start, std::size_t size, bool script) {
  while (script && start.size() + 1024 <= size) start += std::string(1023, '#') + "\n";
  start.resize(size, ' ');
  return start;
}

struct FileOption {
  const char* flag;
  std::size_t bound;
  std::string start;  // what a good file of this option begins with
  bool script;
};

std::vector<FileOption> FileOptions() {
  level_test::StageText stage;
  stage.targets = {{0, 3}};
  return {{"--input", InputScript::kMaxFileBytes, "", true},
          {"--level", LevelListSource::kMaxFileBytes, level_test::ListJson({level_test::LevelText{{stage}, 5}}), false},
          {"--services", sdk::ServicesSettings::kMaxFileBytes, R"({"web_time": ""})", false}};
}

TEST_F(ProgramTest, AFileOptionPastItsBoundOrNamingAFolderExitsWithStatusTwoNamingTheFile) {
  fs::create_directories(dir / "folder");
  const std::string limit = kSanitized ? "" : "ulimit -v 4194304; ";
  for (const FileOption& option : FileOptions()) {
    // A file of holes: a byte over the bound with nothing written to the disk.
    Write("over", "");
    fs::resize_file(dir / "over", option.bound + 1);
    const std::string size = " is larger than " + std::to_string(option.bound / (1024 * 1024)) + " MiB";
    for (const auto& [path, why] : {std::pair<std::string, std::string>{"/dev/zero", size},
                                    {(dir / "folder").string(), " is a folder"},
                                    {(dir / "over").string(), size}}) {
      EXPECT_EQ(Run("--headless --frames 30 " + std::string(option.flag) + " '" + path + "'", limit), 2)
          << option.flag << " " << path << ": " << Output();
      EXPECT_NE(Output().find("'" + path + "'" + why), std::string::npos) << option.flag << " " << path << ": " << Output();
      EXPECT_FALSE(fs::exists(dir / "data" / "prefs.db")) << option.flag << " " << path << ": the game never started";
    }
  }
}

TEST_F(ProgramTest, FilesAtTheirBoundsAreStillRead) {
  std::string args = "--headless --frames 400";
  for (const FileOption& option : FileOptions()) {
    const std::string name = std::string(option.flag + 2) + ".txt";
    Write(name, Padded(option.start, option.bound, option.script));
    args += " " + std::string(option.flag) + " '" + (dir / name).string() + "'";
  }
  ASSERT_EQ(Run(args), 0) << Output();
  EXPECT_NE(Output().find("levels count 1\n"), std::string::npos) << "the level file is played: " << Output();
  EXPECT_EQ(Output().find("services settings:"), std::string::npos) << Output();
}

TEST_F(ProgramTest, ASecondCopyOnTheSameDataFolderSaysSoExitsWithStatusOneAndWritesNothing) {
  engine::DataFolderLock firstCopy((dir / "data").string());
  ASSERT_EQ(firstCopy.state(), engine::DataFolderLock::State::Held) << firstCopy.error();
  EXPECT_EQ(Run("--headless --frames 30"), 1);
  EXPECT_NE(Output().find("another copy of the game is already using the data folder"), std::string::npos)
      << Output();
  EXPECT_FALSE(fs::exists(dir / "data" / "prefs.db"));
}

TEST_F(ProgramTest, AMissingDesignTableStopsTheStartAndExitsWithStatusOne) {
  const fs::path assets = dir / "assets";
  fs::copy(fs::path(KNOCKROLL_DATA_DIR), assets, fs::copy_options::recursive);
  fs::remove(assets / "DataTable" / "PuzzleConfig.tsv");
  ::setenv("KNOCKROLL_ASSETS", assets.c_str(), 1);
  const int status = Run("--headless --frames 300");
  ::unsetenv("KNOCKROLL_ASSETS");
  EXPECT_EQ(status, 1) << Output();
  EXPECT_NE(Output().find("PuzzleConfig"), std::string::npos) << Output();
}

TEST_F(ProgramTest, AHeadlessRunWhoseSavesFailExitsWithStatusOne) {
  Write("data", "a file where the data folder should be");
  EXPECT_EQ(Run("--headless --frames 30"), 1);
  EXPECT_NE(Output().find("progress could not be saved during this run: cannot create the folder"),
            std::string::npos)
      << Output();
}

TEST_F(ProgramTest, MusicSwitchedOffInTheSettingsPopupIsStillOffAfterARestart) {
  FirstRunPastTheTutorial();
  auto musicKey = [this] {
    engine::Preferences prefs((dir / "data").string());
    return prefs.GetInt("SETTING_MUSIC_KEY", -1);
  };
  // The settings button opens the popup; a tap on the music switch turns music off.
  Write("off.txt", "420 click SettingButton\n480 click MusicToggle\n");
  ASSERT_EQ(Run("--headless --frames 560 --input '" + (dir / "off.txt").string() + "'"), 0) << Output();
  EXPECT_EQ(musicKey(), 0) << Output();

  // The next run on the same folder opens the popup again: music shows off and stays off.
  const fs::path shot = dir / "settings.png";
  Write("open.txt", "420 click SettingButton\n");
  ASSERT_EQ(Run("--headless --frames 500 --input '" + (dir / "open.txt").string() + "' --screenshot 495:'" +
                shot.string() + "'"),
            0)
      << Output();
  EXPECT_EQ(musicKey(), 0);
  SDL_Surface* popup = IMG_Load(shot.c_str());
  ASSERT_NE(popup, nullptr) << IMG_GetError();
  // The middle of each switch's track, clear of its handle (pixels from the top left).
  auto near = [](SDL_Color c, std::vector<int> rgb) {
    return std::abs(c.r - rgb[0]) <= 8 && std::abs(c.g - rgb[1]) <= 8 && std::abs(c.b - rgb[2]) <= 8;
  };
  const SDL_Color music = Pixel(popup, 790, 670), sound = Pixel(popup, 790, 820);
  EXPECT_TRUE(near(music, {78, 88, 116})) << "music off: " << int(music.r) << "," << int(music.g) << "," << int(music.b);
  EXPECT_TRUE(near(sound, {90, 216, 110})) << "sound on: " << int(sound.r) << "," << int(sound.g) << "," << int(sound.b);
  SDL_FreeSurface(popup);
}

// A services settings file naming the given remote-config and database addresses.
std::string ServicesFile(const std::string& remoteConfig, const std::string& database) {
  return "{\"remote_config\": \"" + remoteConfig + "\", \"database\": \"" + database + "\"}";
}

TEST_F(ProgramTest, WithEveryAddressAtAClosedPortTheBoardShowsBeforeTheFiveSecondRule) {
  ::unsetenv("DISPLAY");
  const std::string base = "http://127.0.0.1:" + std::to_string(LoopbackPort::Closed());
  Write("services.json", "{\"remote_config\": \"" + base + "/remote-config\", \"database\": \"" + base +
                             "/db\", \"analytics\": \"" + base + "/collect\", \"web_time\": \"" + base + "\"}");
  // At 60 frames a second the main scene is active near frame 140; the 5.0 s rule would hold the
  // loading screen until near frame 320.
  fs::path shot = dir / "early.png";
  ASSERT_EQ(Run("--headless --frames 261 --services '" + (dir / "services.json").string() + "' --screenshot 260:'" +
                shot.string() + "'"),
            0)
      << Output();
  SDL_Surface* early = IMG_Load(shot.c_str());
  ASSERT_NE(early, nullptr) << IMG_GetError();
  SDL_Color corner = Pixel(early, 20, 20);
  EXPECT_NE((std::vector<int>{corner.r, corner.g, corner.b}), (std::vector<int>{24, 32, 56}))
      << "the loading screen is gone by frame 260";
  SDL_FreeSurface(early);
  EXPECT_NE(Output().find("Fetch failed for unknown reason"), std::string::npos) << Output();
}

TEST_F(ProgramTest, ADownloadedLevelListIsCachedAtTheFirstStartAndPlayedAtTheNextOffline) {
  ::unsetenv("DISPLAY");
  ::setenv("no_proxy", "127.0.0.1", 1);
  level_test::StageText stage;
  stage.targets = {{0, 3}};
  const std::string list = level_test::ListJson({level_test::LevelText{{stage}, 5}});
  tools::ServicesServer server({(dir / "server.sqlite").string(), ""});
  ASSERT_GT(server.Start(), 0);
  server.SetDatabaseValue("game_level/20221018", list);
  Write("services.json", ServicesFile(server.BaseUrl() + "/remote-config", server.BaseUrl() + "/db"));
  const std::string services = " --services '" + (dir / "services.json").string() + "'";
  ASSERT_EQ(Run("--headless --frames 400" + services), 0) << Output();
  EXPECT_NE(Output().find("new task " + list), std::string::npos) << Output();

  server.Stop();
  ASSERT_EQ(Run("--headless --frames 400" + services), 0) << Output();
  EXPECT_NE(Output().find(" task failedk"), std::string::npos) << Output();
  EXPECT_NE(Output().find("levels count 1\n"), std::string::npos) << "the cached download is played: " << Output();
}

// Pixels of the board's middle whose colour lies on a skin's gradient (within a few steps).
int PixelsOfSkin(SDL_Surface* s, SDL_Color top, SDL_Color bottom) {
  int n = 0;
  for (int y = 500; y < 1500; y += 2)
    for (int x = 0; x < 1080; x += 2) {
      SDL_Color c{};
      Uint32 value = 0;
      std::memcpy(&value, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                  s->format->BytesPerPixel);
      SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
      for (int t = 0; t <= 16; ++t) {
        auto at = [t](Uint8 a, Uint8 b) { return a + (b - a) * t / 16; };
        if (std::abs(c.r - at(top.r, bottom.r)) <= 4 && std::abs(c.g - at(top.g, bottom.g)) <= 4 &&
            std::abs(c.b - at(top.b, bottom.b)) <= 4) {
          ++n;
          break;
        }
      }
    }
  return n;
}

TEST_F(ProgramTest, ABallBoughtAndEquippedInTheStoreDressesTheBoardAndSurvivesARestart) {
  FirstRunPastTheTutorial(1000);
  // Open the store, pick the balls, buy the first one for sale (300 coins), close the store.
  const fs::path before = dir / "before.png", after = dir / "after.png", restarted = dir / "restarted.png";
  Write("buy.txt",
        "420 click StoreButton\n450 click BallTab\n480 touch down 200 614\n481 touch up 200 614\n"
        "520 click BackButton\n");
  ASSERT_EQ(Run("--headless --frames 560 --input '" + (dir / "buy.txt").string() + "' --screenshot 410:'" +
                before.string() + "' --screenshot 555:'" + after.string() + "'"),
            0)
      << Output();
  EXPECT_NE(Output().find("store_buy_item"), std::string::npos) << Output();
  const std::string document = StoredDocument();
  EXPECT_NE(document.find("\"gold\":700"), std::string::npos) << document;
  EXPECT_NE(document.find("\"itemInBag\":[1,10,17,24,2]"), std::string::npos) << document;
  EXPECT_NE(document.find("\"Ball\":\"Ball 1\""), std::string::npos) << document;

  // The next start plays on the same folder with the bought ball.
  ASSERT_EQ(Run("--headless --frames 420 --screenshot 415:'" + restarted.string() + "'"), 0) << Output();
  EXPECT_NE(StoredDocument().find("\"Ball\":\"Ball 1\""), std::string::npos);

  const SDL_Color ball0[] = {{0xED, 0x77, 0x6C, 255}, {0xB9, 0x3B, 0x30, 255}};
  const SDL_Color ball1[] = {{0xF6, 0xB4, 0x4D, 255}, {0xC2, 0x7C, 0x0E, 255}};
  for (const fs::path& shot : {before, after, restarted}) {
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    const int old = PixelsOfSkin(s, ball0[0], ball0[1]), bought = PixelsOfSkin(s, ball1[0], ball1[1]);
    if (shot == before) {
      EXPECT_GT(old, 200) << "the first ball's skin";
      EXPECT_LT(bought, 20);
    } else {
      EXPECT_GT(bought, 200) << shot.filename() << " shows the bought skin";
      EXPECT_LT(old, 20) << shot.filename();
    }
    SDL_FreeSurface(s);
  }
}

// The daily screens in the built game: the first calendar day and a finished task are claimed by taps,
// and the saved document holds both amounts, both claims and the balance.
TEST_F(ProgramTest, TheFirstCalendarDayAndAFinishedTaskAreClaimedAndSaved) {
  ::unsetenv("DISPLAY");
  ASSERT_EQ(Run("--headless --frames 60"), 0) << Output();
  int dayCoins = 0, taskCoins = 0, taskId = 0;
  {
    engine::Preferences prefs((dir / "data").string());
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(prefs.GetString("PlayerData"));
    document["tutorial"] = false;
    nlohmann::ordered_json& task = document["playerInfo"]["currentTaskList"][0];
    task["curProgress"] = task["goal"];
    taskId = task["id"];
    dayCoins = document["playerInfo"]["dailyReward"]["Day1"]["reward"];
    prefs.SetString("PlayerData", document.dump());
    ASSERT_TRUE(prefs.Save());
  }
  std::ifstream table(std::string(KNOCKROLL_DATA_DIR) + "/DataTable/DailyTaskConfig.tsv");
  for (std::string line; std::getline(table, line);) {
    int id = 0, goal = 0, claim = 0;
    char name[128] = {};
    if (std::sscanf(line.c_str(), "%d\t%127[^\t]\t%d\t%d", &id, name, &goal, &claim) == 4 && id == taskId)
      taskCoins = claim;
  }
  ASSERT_GT(dayCoins, 0);
  ASSERT_GT(taskCoins, 0);

  const fs::path calendarShot = dir / "calendar.png", tasksShot = dir / "tasks.png";
  Write("claim.txt",
        "420 click GiftButton\n470 click ClaimButton\n540 click CloseButton\n"
        "580 click TaskButton\n630 click ClaimButton\n");
  ASSERT_EQ(Run("--headless --frames 700 --input '" + (dir / "claim.txt").string() + "' --screenshot 530:'" +
                calendarShot.string() + "' --screenshot 690:'" + tasksShot.string() + "'"),
            0)
      << Output();
  EXPECT_EQ(Output().find("warning: input script"), std::string::npos) << Output();

  engine::Preferences prefs((dir / "data").string());
  const nlohmann::ordered_json document = nlohmann::ordered_json::parse(prefs.GetString("PlayerData"));
  EXPECT_EQ(document["playerInventory"]["gold"], dayCoins + taskCoins);
  EXPECT_EQ(document["playerInfo"]["dailyReward"]["Day1"]["check"], true);
  EXPECT_EQ(document["playerInfo"]["currentTaskList"][0]["isClaim"], true);
  EXPECT_EQ(document["playerInfo"]["claimBoxDaily"]["progress"], 20);

  SDL_Surface* calendar = IMG_Load(calendarShot.c_str());
  SDL_Surface* tasks = IMG_Load(tasksShot.c_str());
  ASSERT_NE(calendar, nullptr) << IMG_GetError();
  ASSERT_NE(tasks, nullptr) << IMG_GetError();
  auto green = [](SDL_Color c) { return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40; };
  const SDL_Color mark = Pixel(calendar, 240, 520);
  EXPECT_TRUE(green(mark)) << "day 1 shows its claimed mark: " << int(mark.r) << "," << int(mark.g) << "," << int(mark.b);
  const SDL_Color row = Pixel(tasks, 875, 760);
  EXPECT_FALSE(green(row)) << "the first row's claim button has gone";
  SDL_FreeSurface(calendar);
  SDL_FreeSurface(tasks);
}

// Occurrences of text in the program's output.
size_t Count(const std::string& out, const std::string& text) {
  size_t n = 0;
  for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
  return n;
}

// The prize machine in the built game: a play with enough coins is paid, reported, and ends in the
// reward window with its claim button over the store.
TEST_F(ProgramTest, APlayOfThePrizeMachineIsPaidAndEndsInTheRewardWindow) {
  FirstRunPastTheTutorial(1000);
  const fs::path store = dir / "store.png", window = dir / "window.png";
  Write("play.txt", "420 click StoreButton\n470 click PlayButton\n");
  ASSERT_EQ(Run("--headless --frames 790 --input '" + (dir / "play.txt").string() + "' --screenshot 465:'" +
                store.string() + "' --screenshot 780:'" + window.string() + "'"),
            0)
      << Output();
  EXPECT_EQ(Output().find("warning: input script"), std::string::npos) << Output();
  EXPECT_EQ(Count(Output(), "OstLogEvent: store_spin"), 1u) << Output();
  const nlohmann::ordered_json document = nlohmann::ordered_json::parse(StoredDocument());
  // Level index 0: the price is 100 and a coin prize pays 0, so the balance is 900 whatever the prize.
  EXPECT_EQ(document["playerInventory"]["gold"], 900);

  auto green = [](SDL_Color c) { return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40; };
  SDL_Surface* before = IMG_Load(store.c_str());
  SDL_Surface* after = IMG_Load(window.c_str());
  ASSERT_NE(before, nullptr) << IMG_GetError();
  ASSERT_NE(after, nullptr) << IMG_GetError();
  // Beside the caption of the claim button, which sits below the machine's tray (over the price pill).
  EXPECT_FALSE(green(Pixel(before, 700, 1600))) << "no window yet";
  const SDL_Color claim = Pixel(after, 700, 1600);
  EXPECT_TRUE(green(claim)) << "the window's claim button: " << int(claim.r) << "," << int(claim.g) << "," << int(claim.b);
  SDL_FreeSurface(before);
  SDL_FreeSurface(after);
}

// A completed puzzle's reward is paid by its claim button once: pressing again, or opening the puzzle
// again, pays nothing more.
TEST_F(ProgramTest, ACompletedPuzzlesRewardIsClaimedOnceNeverTwice) {
  FirstRunPastTheTutorial(1000);
  {
    engine::Preferences prefs((dir / "data").string());
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(prefs.GetString("PlayerData"));
    nlohmann::ordered_json& beach = document["archieve"]["listArchive"]["Beach"];
    beach["pieces"] = {true, true, true, true};
    beach["fullCollect"] = true;
    prefs.SetString("PlayerData", document.dump());
    ASSERT_TRUE(prefs.Save());
  }
  Write("claim.txt",
        "420 click AchieveButton\n470 click PuzzleCard\n520 click ClaimButton\n524 click ClaimButton\n"
        "570 click CloseButton\n620 click PuzzleCard\n670 click ClaimButton\n");
  ASSERT_EQ(Run("--headless --frames 720 --input '" + (dir / "claim.txt").string() + "'"), 0) << Output();
  EXPECT_EQ(Count(Output(), "OstLogEvent: puzzle_claim"), 1u) << Output();
  const nlohmann::ordered_json document = nlohmann::ordered_json::parse(StoredDocument());
  EXPECT_EQ(document["playerInventory"]["gold"], 1200);
  EXPECT_EQ(document["archieve"]["listArchive"]["Beach"]["claimed"], true);
}

}  // namespace
