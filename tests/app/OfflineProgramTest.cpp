#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/support/ProgramRun.h"
#include "engine/prefs/Preferences.h"
#include "engine/support/Sanitizers.h"
#include "sdk/support/LoopbackPort.h"

namespace {

using app_test::Frame;
using app_test::Frames;
using test_support::kSanitized;

namespace fs = std::filesystem;

// The built game, headless, with every service address on a closed loopback port.
class OfflineProgramTest : public app_test::ProgramRun {
 protected:
  OfflineProgramTest() : ProgramRun("offline") {}
  void SetUp() override {
    ProgramRun::SetUp();
    const std::string base = "http://127.0.0.1:" + std::to_string(LoopbackPort::Closed());
    std::ofstream(dir / "services.json") << "{\"remote_config\": \"" << base << "/remote-config\", \"database\": \""
                                         << base << "/db\", \"analytics\": \"" << base
                                         << "/collect\", \"web_time\": \"" << base << "\"}";
  }
  // The first run's document, past its tutorial so the debug pass button shows.
  void SkipTheTutorial() {
    engine::Preferences prefs((dir / "data").string());
    std::string document = prefs.GetString("PlayerData");
    const std::string from = "\"tutorial\":true";
    ASSERT_NE(document.find(from), std::string::npos) << document;
    document.replace(document.find(from), from.size(), "\"tutorial\":false");
    prefs.SetString("PlayerData", document);
    ASSERT_TRUE(prefs.Save());
  }
};

size_t Find(const std::vector<std::string>& lines, const std::string& text) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return i;
  return std::string::npos;
}

// A start, three won levels: the config, database and time clients fail at once and take their offline
// branches (built-in settings, built-in levels, the device clock), the ads run on the built-in rules, and
// no frame waits on the network. Software rendering makes the first frames slow on any machine, and a
// loaded machine can stretch any frame, so the waits are judged by what a network wait looks like: time
// off the processor. Around the failures every frame's real time beyond its processor time stays under
// 20 ms; over the played levels the longest frame's real time stays under 20 ms.
TEST_F(OfflineProgramTest, AStartAndThreeWinsRunOfflineAndNoFrameWaitsOnTheNetwork) {
  ASSERT_EQ(Run("--dev --frames 60"), 0);
  SkipTheTutorial();
  fs::remove(dir / "log.txt");  // the log is appended to: only the played run's is judged
  // Levels 1 and 2 have one stage, level 3 two.
  std::ofstream(dir / "win.txt") << "500 click PassTestButton\n760 click ClaimButton\n"
                                    "1000 click PassTestButton\n1260 click ClaimButton\n"
                                    "1500 click PassTestButton\n1650 click PassTestButton\n1910 click ClaimButton\n";
  ASSERT_EQ(Run("--dev --frames 2050 --frame-times --input '" + (dir / "win.txt").string() + "'"), 0);
  const std::vector<std::string> lines = LogLines();
  std::string all;
  for (const std::string& line : lines) all += line + "\n";

  EXPECT_EQ(all.find("warning: input script"), std::string::npos) << all;
  for (const char* won : {"game_win_level_1 ", "game_win_level_2 ", "game_win_level_3 "})
    EXPECT_NE(all.find(won), std::string::npos) << won;
  // The offline branches, each taken.
  const std::vector<std::string> failures = {"remote config: the fetch failed", "FirebaseCustom: the level read failed",
                                             "; the device time serves"};
  for (const std::string& text : failures) EXPECT_NE(all.find(text), std::string::npos) << text;
  EXPECT_NE(all.find("Prepare default RemoteConfig configData!"), std::string::npos) << "built-in settings";
  EXPECT_NE(all.find("levels count 150"), std::string::npos) << "the built-in level list";
  EXPECT_NE(all.find("event banner_show"), std::string::npos) << "ads on the built-in rules";
  EXPECT_NE(all.find("event ad_impression"), std::string::npos);

  const std::vector<Frame> frames = Frames(lines);
  ASSERT_EQ(frames.size(), 2050u);

  // The frames from two before the first failure's line to two after the last one's.
  size_t first = lines.size(), last = 0;
  for (const std::string& text : failures) {
    const size_t at = Find(lines, text);
    if (at == std::string::npos) continue;
    first = std::min(first, at);
    last = std::max(last, at);
  }
  ASSERT_LE(first, last);
  const auto after = std::find_if(frames.begin(), frames.end(), [last](const Frame& f) { return f.line > last; });
  const auto before = std::find_if(frames.begin(), frames.end(), [first](const Frame& f) { return f.line > first; });
  const int from = std::max(0, static_cast<int>(before - frames.begin()) - 3);
  const int to = std::min(static_cast<int>(frames.size()) - 1, static_cast<int>(after - frames.begin()) + 2);
  for (int i = from; i <= to; ++i)
    EXPECT_LT(frames[i].wallUs - frames[i].cpuUs, 20000) << "frame " << frames[i].index << " waited";

  // A sanitized game does several times the work in each frame, so only its waits are judged.
  if (kSanitized) return;
  const auto longest = std::max_element(frames.begin() + 450, frames.end(),
                                        [](const Frame& a, const Frame& b) { return a.wallUs < b.wallUs; });
  EXPECT_LT(longest->wallUs, 20000) << "frame " << longest->index;
}

}  // namespace
