#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/support/ProgramRun.h"
#include "engine/prefs/Preferences.h"
#include "engine/support/Sanitizers.h"
#include "sdk/database/DatabaseClient.h"
#include "tools/services/ServicesServer.h"

namespace {

using app_test::Frame;
using app_test::Frames;
using test_support::kSanitized;

// The built-in level list, its levels repeated until the text is some 4 MB (within the database
// client's 4 MiB reply limit).
std::string LargeLevelList() {
  std::ifstream in(std::string(KNOCKROLL_DATA_DIR) + "/Levels/levels.json");
  const nlohmann::json levels = nlohmann::json::parse(in);
  const std::size_t perCopy = levels.dump().size();
  nlohmann::json list = nlohmann::json::array();
  while ((list.size() / levels.size() + 1) * perCopy < 4000000)
    for (const nlohmann::json& level : levels) list.push_back(level);
  return list.dump();
}

// The built game, headless, reading its level list from a local services server.
class LargeDownloadProgramTest : public app_test::ProgramRun {
 protected:
  LargeDownloadProgramTest() : ProgramRun("large-download") {}
};

// A valid level list of some 4 MB from the database: checking it and writing its "new task " line
// are done off the frame that takes it, which only stores it. That frame and the two after it each
// spend well under the time a check on the main thread alone takes (the judged time is the main
// thread's processor time, which a loaded machine stretches little). The line is in the log whole,
// and the cache holds the list.
TEST_F(LargeDownloadProgramTest, ALargeLevelListCostsTheFrameThatTakesItLittle) {
  ::setenv("no_proxy", "127.0.0.1", 1);
  const std::string list = LargeLevelList();
  ASSERT_GT(list.size(), 3900000u);
  ASSERT_LT(list.size() + 4096, sdk::DatabaseClient::kMaxReplyBytes);
  tools::ServicesServer server({(dir / "server.sqlite").string(), ""});
  ASSERT_GT(server.Start(), 0);
  server.SetDatabaseValue("game_level/20221018", list);
  std::ofstream(dir / "services.json") << "{\"remote_config\": \"" << server.BaseUrl()
                                       << "/remote-config\", \"database\": \"" << server.BaseUrl() << "/db\"}";
  ASSERT_EQ(Run("--frames 200000 --frame-times"), 0);
  server.Stop();

  const std::vector<std::string> lines = LogLines();
  std::size_t read = lines.size();
  for (std::size_t i = 0; i < lines.size() && read == lines.size(); ++i)
    if (lines[i].rfind("new task ", 0) == 0) read = i;
  ASSERT_LT(read, lines.size()) << "no \"new task \" line";
  EXPECT_EQ(lines[read], "new task " + list) << "the line is whole";
  {
    engine::Preferences prefs((dir / "data").string());
    EXPECT_EQ(prefs.GetString("DATALOCAL"), list);
  }

  const std::vector<Frame> frames = Frames(lines);
  ASSERT_EQ(frames.size(), 200000u);
  // A frame's line follows what it logged: the first frame line after the read's is the frame that took it.
  std::size_t taken = 0;
  while (taken < frames.size() && frames[taken].line < read) ++taken;
  ASSERT_LT(taken + 2, frames.size());
  // A sanitized game does several times the work in each frame: only the line and the cache are judged.
  if (kSanitized) return;
  for (std::size_t i = taken; i <= taken + 2; ++i)
    EXPECT_LT(frames[i].cpuUs, 60000) << "frame " << frames[i].index << " took " << frames[i].wallUs << " us";
}

}  // namespace
