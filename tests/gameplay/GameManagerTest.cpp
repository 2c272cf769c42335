/*
 * Runs whole level scenes through LevelWorld to check what the game manager does around a level:
 * the tutorial switches, the spawn on the first frame and the HUD actions. Each world gets its
 * flags, stored level and level list first, since the start-up reads them. After that the tests
 * drive it through HUD events, swipes and frames, and read the results from the controller and the
 * UI objects.
 */
#include <gtest/gtest.h>

#include "support/LevelText.h"
#include "support/LevelWorld.h"

using namespace level_test;

namespace {

constexpr int kUp = 2;

TEST(GameManagerTest, TheTutorialFlagSwitchesTheOverlayAndTheHudPart) {
  // Both starting values are tried, and each is flipped before a respawn, so the switch is seen
  // going both ways.
  for (bool tutorial : {true, false}) {
    SCOPED_TRACE(tutorial ? "tutorial" : "no tutorial");
    LevelWorld world;
    world.SetTutorial(tutorial);
    world.SetLevels(ListJson({{{StageText{5, 7, {2, 0}, {{2, 3}}}}, 5}}));
    world.Start();
    EXPECT_EQ(world.tutorialOverlay->activeSelf(), tutorial);
    EXPECT_EQ(world.inGameUI->activeSelf(), !tutorial);
    EXPECT_EQ(world.tutorialText->gameObject()->activeSelf(), tutorial);
    EXPECT_EQ(world.disableTop->activeSelf(), tutorial);
    // The flag is applied again at every spawn.
    world.SetTutorial(!tutorial);
    world.controller->SpawnMap();
    EXPECT_EQ(world.tutorialOverlay->activeSelf(), !tutorial);
    EXPECT_EQ(world.inGameUI->activeSelf(), tutorial);
  }
}

TEST(GameManagerTest, TheSceneStartSpawnsTheStoredLevelAndBindsTheHud) {
  // The coin lies in the player's own column and the target does not, so one swipe up collects 5
  // and leaves the board without a hit.
  StageText stage{5, 7, {0, 0}, {{3, 0}}};
  stage.coins = {{0, 2, 5}};
  LevelWorld world;
  world.SetStoredLevel(1);
  world.SetLevels(ListJson({{{stage}, 5}, {{stage, stage}, 5}}));
  world.Build();
  EXPECT_EQ(world.controller->player.get(), nullptr) << "nothing before the scene's first frame";
  world.Frame();
  ASSERT_NE(world.controller->player.get(), nullptr);
  EXPECT_EQ(world.controller->currentLevelIndex, 1);
  // Level indices start at 0 and the label at 1, so stored level 1 reads LEVEL 2.
  EXPECT_EQ(world.hud->levelText->text(), "LEVEL 2");

  // The reset button respawns the same stage; coins picked up stay counted.
  world.hud->onNextMapAction.Invoke();
  ASSERT_EQ(world.controller->currentMapIndex, 1);
  ASSERT_TRUE(world.WaitAtRest());
  world.Swipe(kUp);  // through the coin and off the board
  ASSERT_TRUE(world.WaitAtRest());
  world.Frame();
  EXPECT_EQ(world.controller->coinRev, 5);
  world.end->container->SetActive(false);
  world.resetButton->onClick().Invoke();
  EXPECT_EQ(world.controller->currentMapIndex, 1);
  EXPECT_EQ(world.controller->coinRev, 5);
  // The respawn lays the coin out again although its 5 is already in the tally.
  EXPECT_EQ(world.controller->coins.size(), 1u);

  // The test action passes the stage with the test figures.
  world.Frame();
  world.hud->onNextMapActionTest.Invoke();
  EXPECT_TRUE(world.WinShown());
  EXPECT_EQ(world.end->text1->text(), "x10") << "both stages' coins";
}

}  // namespace
