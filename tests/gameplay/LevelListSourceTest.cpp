/*
 * Checks which of three texts the level controller plays: this run's download, the cached list or
 * the built-in one. They are tried in that order; a download needs at least ten characters, and a
 * text that does not read as a level list hands over to the next. The lists differ in length and
 * board width, so the spawned board tells which one was taken. A stored level index outside the
 * list is held to its first or last level.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gameplay/level/LevelListSource.h"
#include "support/LevelWorld.h"

using level_test::LevelController;
using level_test::LevelWorld;

namespace {

// A list of `levels` one-stage levels whose first stage is `width` wide, so a test can tell the lists
// apart by what the controller spawned.
std::string List(int levels, int width) {
  std::string text = "[";
  for (int i = 0; i < levels; ++i) {
    if (i) text += ",";
    text += R"({"maps":[{"width":)" + std::to_string(width) +
            R"(,"height":6,"ballsTarget":[{"x":2,"y":4}],"player":{"x":2,"y":0}}],"coin":5})";
  }
  return text + "]";
}

// Level counts 2, 3 and 4 and widths 6, 7 and 8 belong to one source each, so a wrong choice shows
// in both checks.
const std::string kDownload = List(2, 6);
const std::string kCache = List(3, 7);
const std::string kBuiltIn = List(4, 8);

struct SourceCase {
  const char* name;
  // nullopt stands for a source that is absent, as opposed to a text that is there but does not
  // read.
  std::optional<std::string> download;
  std::optional<std::string> cache;
  std::string builtIn;
  const char* origin;  // expected, "" for none
  size_t levels;
  int width;                 // of the spawned first stage
  const char* warning = "";  // a fall-back line that must be logged
};

// GoogleTest finds this by the argument's type and prints the case name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

class LevelListSourceTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(LevelListSourceTest, TheControllerPlaysTheFirstSourceThatReads) {
  const SourceCase& c = GetParam();
  LevelWorld world;
  world.SetSources({c.download, c.cache, c.builtIn});
  world.Start();
  LevelController* controller = world.controller;
  EXPECT_EQ(controller->levelOrigin(), c.origin);
  EXPECT_EQ(controller->levels.size(), c.levels);
  EXPECT_TRUE(world.log.Contains("levels count " + std::to_string(c.levels)));
  if (*c.warning) {
    EXPECT_TRUE(world.log.Contains(c.warning)) << c.warning;
  }
  // Without a list there is no board, so the test must return before the checks that read the
  // player.
  if (c.levels == 0) {
    EXPECT_EQ(controller->player.get(), nullptr) << "nothing can be spawned";
    EXPECT_TRUE(world.log.Contains("no level list could be read"));
    return;
  }
  ASSERT_NE(controller->player.get(), nullptr);
  EXPECT_EQ(controller->player->groundWidth, static_cast<float>(c.width));
  EXPECT_EQ(world.data->GetCurrentLevel(), 0) << "the stored level is untouched";
}

// The blank list has exactly ten characters: it gets past the length rule and then fails because
// it holds no level. Nine times é is 18 bytes in UTF-8, so a limit on bytes would accept a text
// that the limit on characters turns away. In the last case the three sources fail in turn, which
// leaves no origin and no levels.
INSTANTIATE_TEST_SUITE_P(
    Rule, LevelListSourceTest,
    ::testing::Values(
        SourceCase{"DownloadOfTenCharactersOrMoreWins", kDownload, kCache, kBuiltIn, "download", 2, 6},
        SourceCase{"NineCharactersFallToTheCache", std::string("[{\"a\":1}]"), kCache, kBuiltIn, "cache", 3,
                   7},
        SourceCase{"NineCharactersWithoutCacheFallToTheBuiltInText", std::string("123456789"), std::nullopt,
                   kBuiltIn, "built-in", 4, 8},
        SourceCase{"NoDownloadTakesTheCache", std::nullopt, kCache, kBuiltIn, "cache", 3, 7},
        SourceCase{"NineWideCharactersAreNineCharacters", std::string("ééééééééé"), std::nullopt, kBuiltIn,
                   "built-in", 4, 8},
        SourceCase{"ABrokenDownloadFallsToTheCache", std::string("[{\"maps\": [oops"), kCache, kBuiltIn,
                   "cache", 3, 7,
                   "the download level list holds no playable level; falling back to the cache list"},
        SourceCase{"AnEmptyListFallsToTheNextSource", std::string("[        ]"), std::nullopt, kBuiltIn,
                   "built-in", 4, 8, "falling back to the built-in list"},
        SourceCase{"ABrokenCacheFallsToTheBuiltInText", std::nullopt, std::string("not json at all"),
                   kBuiltIn, "built-in", 4, 8,
                   "the cache level list holds no playable level; falling back to the built-in"},
        SourceCase{"ALevelWithoutStagesDoesNotRead", kDownload.substr(0, 9) + "]}]", std::nullopt, kBuiltIn,
                   "built-in", 4, 8},
        SourceCase{"NothingReadsNothingPlays", std::string("{\"not\":\"a list\"}"), std::string("[1, 2]"), "",
                   "", 0, 0}),
    [](const ::testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

TEST(LevelListSourceCount, CountsCharactersNotBytes) {
  EXPECT_EQ(LevelListSource::CharacterCount(""), 0u);
  EXPECT_EQ(LevelListSource::CharacterCount("0123456789"), 10u);
  // In UTF-8 é takes two bytes and € three, so counting bytes would give 18 and 30 instead of 9
  // and 10.
  EXPECT_EQ(LevelListSource::CharacterCount("ééééééééé"), 9u);
  EXPECT_EQ(LevelListSource::CharacterCount("€€€€€€€€€€"), 10u);
}

TEST(LevelListSourceStoredLevel, AnIndexPastTheListPlaysTheLastLevel) {
  LevelWorld world;
  world.SetLevels(List(3, 5));
  world.SetStoredLevel(7);
  world.Start();
  // Index 7 in a list of 3 is lowered to the last valid index, 3 - 1 = 2.
  EXPECT_EQ(world.controller->currentLevelIndex, 2);
  ASSERT_NE(world.controller->player.get(), nullptr) << "the last level is spawned, not indexed past the end";
  EXPECT_TRUE(world.log.Contains("the stored level index 7 lies beyond the 3 levels of the list"));
  EXPECT_EQ(world.stageBar->nodeCount, 1);
}

TEST(LevelListSourceStoredLevel, ANegativeIndexPlaysTheFirstLevel) {
  LevelWorld world;
  world.SetLevels(List(3, 5));
  world.SetStoredLevel(-4);
  world.Start();
  // The stored -4 is raised to 0; used as it is, it would point before the start of the list.
  EXPECT_EQ(world.controller->currentLevelIndex, 0);
  EXPECT_NE(world.controller->player.get(), nullptr);
}

}  // namespace
