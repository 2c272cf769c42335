/*
 * Checks that a level list with an oversized or overfilled stage is rejected as a whole and that
 * the next source is used instead. The sources are tried in the order download, cache, built-in.
 * Each bad list is built around a playable first level, so keeping a part of it would show up in
 * the tests. Two further tests cover the accepting side: the largest stage allowed, and a wide
 * board whose outer pieces must survive.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/LargeStages.h"
#include "support/LevelText.h"
#include "support/LevelWorld.h"

using namespace level_test;

namespace {

// Board widths tell the sources apart: 8 is the built-in list, 7 the cache of the download test,
// and 5 the playable level inside a refused list.
const std::string kBuiltIn = ListJson({{{StageText{8, 6, {2, 0}, {{2, 4}}}}, 5}});

// A list whose first level is playable and whose second holds `stage` as its second stage.
std::string ListWithStage(const large_stages::Map& stage) {
  OstrevStudio::Models::Level good;
  good.maps.push_back(large_stages::Board(5, 7, 2, 0));
  large_stages::AddBall(good.maps[0], 2, 4);
  // The copy is taken before the bad stage is added, so the first level keeps its single good
  // stage. The bad one becomes level 1, stage 1, counted from 0, which is how the rejection line
  // names it.
  OstrevStudio::Models::Level hostile = good;
  hostile.maps.push_back(stage);
  return OstrevStudio::Models::LevelListJson::Write({good, hostile});
}

large_stages::Map Square(int side) {
  large_stages::Map map = large_stages::Board(side, side, 0, 0);
  // The board gets a ball so that its size is the fault under test, not a lack of targets.
  large_stages::AddBall(map, 0, 1);
  return map;
}

struct HostileCase {
  const char* name;
  std::string list;
  const char* fault;  // part of the rejection line
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HostileCase. It prints the short name in place of the struct's contents.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

std::vector<HostileCase> HostileLists() {
  // The cases break one limit each: a side above 64 cells, or more than 512 pieces. The last one,
  // with 513, sits just past the limit.
  return {{"Board300x300", ListWithStage(Square(300)), "level 1, stage 1 is 300 x 300 cells"},
          {"Board1000x1000", ListWithStage(Square(1000)), "level 1, stage 1 is 1000 x 1000 cells"},
          {"WidestInt", ListWithStage(large_stages::Board(2147483647, 5, 0, 0)), "is 2147483647 x 5 cells"},
          {"ThousandBalls", ListWithStage(large_stages::Scattered(3, 1000)),
           "level 1, stage 1 holds 1000 pieces"},
          {"OnePieceTooMany", ListWithStage(large_stages::Line(513)), "holds 513 pieces, more than 512"}};
}

class HostileLevelListTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileLevelListTest, AHostileCacheIsRefusedWholeAndTheBuiltInListPlays) {
  LevelWorld world;
  world.SetSources({std::nullopt, GetParam().list, kBuiltIn});
  world.Start();
  EXPECT_EQ(world.controller->levelOrigin(), "built-in");
  EXPECT_EQ(world.controller->levels.size(), 1u) << "nothing of the cached list is kept";
  int rejections = 0;
  for (const std::string& line : world.log.lines())
    if (line.find("Level list rejected") != std::string::npos) {
      ++rejections;
      EXPECT_NE(line.find(GetParam().fault), std::string::npos) << line;
    }
  EXPECT_EQ(rejections, 1) << "one line, naming the stage";
  EXPECT_TRUE(
      world.log.Contains("the cache level list holds no playable level; falling back to the built-in"));
  ASSERT_NE(world.controller->player.get(), nullptr);
  EXPECT_EQ(world.controller->player->groundWidth, 8);
  // The grid also follows the built-in 8 x 6 board: 12 rows of 28 dots, 336 in all.
  EXPECT_EQ(world.eng.pool().CountSpawned(world.dot), (6 + 6) * (8 + 20));

  // Every later start reads the same cache and plays the built-in list again.
  LevelWorld again;
  again.SetSources({std::nullopt, GetParam().list, kBuiltIn});
  again.Start();
  EXPECT_EQ(again.controller->levelOrigin(), "built-in");
}

TEST_P(HostileLevelListTest, AHostileDownloadFallsBackToTheCache) {
  LevelWorld world;
  const std::string cache = ListJson({{{StageText{7, 6, {2, 0}, {{2, 4}}}}, 5}, {{StageText{}}, 0}});
  world.SetSources({GetParam().list, cache, kBuiltIn});
  world.Start();
  EXPECT_EQ(world.controller->levelOrigin(), "cache");
  // The cache has two levels and the built-in list one, so the count confirms the origin.
  EXPECT_EQ(world.controller->levels.size(), 2u);
  EXPECT_TRUE(world.log.Contains(GetParam().fault));
  ASSERT_NE(world.controller->player.get(), nullptr);
  EXPECT_EQ(world.controller->player->groundWidth, 7);
}

// The case name becomes part of the test name, so it must be unique and hold just letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Lists, HostileLevelListTest, ::testing::ValuesIn(HostileLists()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LargeStageTest, TheLargestAcceptedStageSpawnsWholeWithItsHint) {
  LevelWorld world;
  // A 64 x 64 board with as many pieces as a stage may hold, so both limits are met exactly and
  // neither is passed.
  large_stages::Map stage = large_stages::Block(large_stages::kPieces, 23);
  world.SetLevels(large_stages::ListOf(stage));
  world.Start();
  ASSERT_EQ(world.controller->levelOrigin(), "built-in");
  EXPECT_EQ(world.controller->enemies.size(), static_cast<size_t>(large_stages::kPieces));
  EXPECT_EQ(world.eng.pool().CountSpawned(world.dot), (64 + 6) * (64 + 20));
  EXPECT_FALSE(world.controller->mapResolver.lastSearchStopped()) << "searched within its budgets";
  world.Frame(20);
  EXPECT_EQ(world.controller->enemies.size(), static_cast<size_t>(large_stages::kPieces))
      << "no piece of the board is taken off it";
}

TEST(LargeStageTest, AWideBoardKeepsItsOuterColumnsAndIsNotWonWithoutAMove) {
  // Targets in the first and last columns of a 25 x 5 board, none in the player's lines.
  StageText wide{25, 5, {12, 2}, {{0, 0}, {1, 4}, {2, 0}, {22, 4}, {23, 0}, {24, 4}}};
  LevelWorld world;
  // The second stage gives a wrongly passed first stage somewhere to go, which would change
  // currentMapIndex from 0.
  world.SetLevels(ListJson({{{wide, StageText{}}, 5}}));
  world.Start();
  // The frames run without a swipe, so a piece lost or a pass started here could not come from the
  // player.
  world.Frame(100);
  EXPECT_EQ(world.controller->enemies.size(), 6u);
  EXPECT_EQ(world.controller->currentMapIndex, 0);
  EXPECT_FALSE(world.controller->passPending());
  EXPECT_FALSE(world.log.Contains("game_pass_stage"));
}

}  // namespace
