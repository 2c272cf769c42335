#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "gameplay/models/LevelListJson.h"
#include "support/LevelWorld.h"

using namespace level_test;

namespace {

// The built-in level list, as the start-up scene hands it to ConfigManager.
constexpr const char* kBuiltInLevels = "Levels/levels";

const std::string& BuiltInText() {
  static const std::string text = engine::Assets::LoadText(kBuiltInLevels).value_or("");
  return text;
}

int BuiltInLevelCount() {
  static const int count = [] {
    auto levels = OstrevStudio::Models::LevelListJson::Read(BuiltInText());
    return levels ? static_cast<int>(levels->size()) : 0;
  }();
  return count;
}

class BuiltInStagesTest : public ::testing::TestWithParam<int> {};

// Every stage of the level is played on the real board (pool, physics, tweens, the balls' own rules)
// with the solver's sequence, each move made once the balls have come to rest, and is passed; the last
// one wins the level.
TEST_P(BuiltInStagesTest, TheSolverSequenceWinsEveryStageOnTheBoard) {
  const int levelIndex = GetParam();
  LevelWorld world;
  world.SetLevels(BuiltInText());
  world.SetStoredLevel(levelIndex);
  world.Start();
  LevelController& controller = *world.controller;
  ASSERT_EQ(controller.currentLevelIndex, levelIndex);
  const int stages = static_cast<int>(controller.levels[static_cast<size_t>(levelIndex)].maps.size());

  for (int stage = 0; stage < stages; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage + 1) + " of level " + std::to_string(levelIndex + 1));
    ASSERT_TRUE(world.WaitAtRest());
    ASSERT_EQ(controller.currentMapIndex, stage);
    const std::vector<int> steps = controller.steps;
    ASSERT_FALSE(steps.empty()) << "the solver finds no sequence";
    for (size_t i = 0; i < steps.size(); ++i) {
      ASSERT_FALSE(controller.enemies.empty()) << "won before move " << i + 1 << " of " << steps.size();
      world.Swipe(steps[i]);
      ASSERT_TRUE(world.WaitAtRest()) << "move " << i + 1;
      ASSERT_FALSE(world.log.Contains("game_lose_level")) << "move " << i + 1 << " lost the stage";
    }
    EXPECT_TRUE(controller.enemies.empty()) << "targets left after the sequence";
    // The stage passes 0.5 s after its last target left.
    for (int f = 0; f < 100 && controller.currentMapIndex == stage && !world.WinShown(); ++f) world.Frame();
    if (stage + 1 < stages) {
      ASSERT_EQ(controller.currentMapIndex, stage + 1) << "the stage is not passed";
    }
  }
  EXPECT_TRUE(world.WinShown());
  EXPECT_EQ(world.log.Count("OstLogEvent: game_win_level_" + std::to_string(levelIndex + 1) +
                            " :::::  level:" + std::to_string(levelIndex + 1) + "  ||  "),
            1);
  EXPECT_FALSE(world.log.Contains("game_lose_level"));
}

INSTANTIATE_TEST_SUITE_P(Levels, BuiltInStagesTest, ::testing::Range(0, BuiltInLevelCount()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param + 1);
                         });

TEST(BuiltInStages, TheListIsThere) { EXPECT_GT(BuiltInLevelCount(), 0) << kBuiltInLevels; }

}  // namespace
