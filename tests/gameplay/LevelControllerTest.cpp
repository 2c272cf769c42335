/*
 * Plays stages against the level controller in a simulated world and checks how it spawns pieces,
 * judges passes and losses, and moves between stages and levels. A typical test starts the world
 * with a level list, waits until the balls rest, swipes, and steps frames until the expected state
 * appears. Results are read from the controller's fields, the pool's counts, the captured log and
 * the end screen. Ball removals are judged after the frame's updates, a finished stage passes half
 * a second later, and a repeated pass must not count twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/debug/DebugFlags.h"
#include "support/LevelText.h"
#include "support/LevelWorld.h"

using namespace level_test;
using OstrevStudio::Scripts::Entities::BaseBall;
using OstrevStudio::Scripts::Entities::Coin;

namespace {

constexpr int kRight = 0, kLeft = 1, kUp = 2;

// Up knocks the one target off the top: player (2, 0), target (2, 3).
StageText UpShot() { return StageText{5, 7, {2, 0}, {{2, 3}}}; }
// Right wins (target (3, 0)); up rolls the player off the board. A 5 coin lies on the way up.
StageText RightOrLose() {
  // The ball has a target in its row and none in its column, so the two swipes end in opposite
  // ways. The coin at (0, 2) is collected before the ball leaves the board.
  StageText s{5, 7, {0, 0}, {{3, 0}}};
  s.coins = {{0, 2, 5}};
  return s;
}

// GoogleTest builds a new fixture for each test, so the world with its pool and log starts afresh,
// and counts of spawned pieces or log lines belong to one test.
class LevelControllerTest : public ::testing::Test {
 protected:
  LevelWorld world;

  // The list has to be in place before the world starts. Tests that need a stored level or the
  // tutorial set those on the world before calling this.
  void Start(const std::vector<LevelText>& levels) {
    world.SetLevels(ListJson(levels));
    world.Start();
  }
  LevelController& controller() { return *world.controller; }
  engine::ObjectPool& pool() { return world.eng.pool(); }
  int Spawned(GameObject* templ) { return pool().CountSpawned(templ); }
  // Steps until the condition holds; false after maxFrames.
  template <class F>
  bool FrameUntil(F condition, int maxFrames = 1000) {
    // The condition is tested before a frame is stepped, so one that already holds costs no time,
    // and the loop stops at the first frame end where it is true. The time measurements below rely
    // on that.
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      world.Frame();
    }
    return condition();
  }
  // A fatal assertion leaves just the function it stands in: if the balls do not come to rest, the
  // failure is recorded here and the calling test still runs on.
  void Settle() { ASSERT_TRUE(world.WaitAtRest()); }
};

TEST_F(LevelControllerTest, SpawnsEveryPieceFromThePoolAndClearsThemBack) {
  StageText stage{6, 8, {0, 0}, {{2, 5}, {4, 5}}};
  stage.holes = {{5, 7}};
  stage.obstacles = {{1, 6}};
  stage.puzzles = {{3, 2}};
  stage.coins = {{4, 1, 5}, {5, 1, 10}};
  Start({{{stage}, 10}});
  const PieceTemplates& t = world.templates;
  EXPECT_EQ(Spawned(t.enemy), 2);
  EXPECT_EQ(Spawned(t.coin), 2);
  EXPECT_EQ(Spawned(t.puzzle), 1);
  EXPECT_EQ(Spawned(t.hole), 1);
  EXPECT_EQ(Spawned(t.obstacle), 1);
  EXPECT_EQ(Spawned(t.player), 1);
  // For this 6 x 8 board the rows run from -3 to 10, which is 14, and the columns from -10 to 15,
  // which is 26, so 364 dots are expected.
  EXPECT_EQ(Spawned(world.dot), (8 + 6) * (6 + 20)) << "a dot at every cell from (-10, -3) to (w + 9, h + 2)";
  ASSERT_EQ(controller().enemies.size(), 2u);
  Enemy* second = controller().enemies[1].get();
  EXPECT_EQ(second->gameObject()->parent(), controller().container.get());
  EXPECT_EQ(second->transform().localPosition(), engine::Vec3(4, 5, 0));
  EXPECT_EQ(controller().player->gameObject()->parent(), world.controller->gameObject());
  EXPECT_EQ(controller().player->groundWidth, 6);
  EXPECT_EQ(controller().coins[1]->coin, 10);
  EXPECT_EQ(controller().container->name(), "Container");

  controller().ClearMap();
  for (GameObject* templ : {t.enemy, t.coin, t.puzzle, t.hole, t.obstacle, t.player}) {
    EXPECT_EQ(Spawned(templ), 0) << templ->name();
    EXPECT_EQ(pool().CountFree(templ), templ == t.enemy || templ == t.coin ? 2 : 1) << templ->name();
  }
  EXPECT_TRUE(controller().enemies.empty());
  EXPECT_TRUE(controller().coins.empty());
  EXPECT_EQ(controller().player.get() != nullptr, true) << "the ball is kept, only pooled";
  controller().ClearMap();  // a second clear returns nothing twice
  EXPECT_EQ(pool().CountFree(t.enemy), 2);

  // Respawning reuses the pooled instances: nothing new is made, stage after stage.
  for (int i = 0; i < 3; ++i) controller().SpawnMap();
  // SpawnMap ran three times with no ClearMap between, yet two targets are live instead of six, so
  // it returns the previous board before spawning. No free ones are left either: the two pooled
  // instances were taken again.
  EXPECT_EQ(Spawned(t.enemy), 2);
  EXPECT_EQ(pool().CountFree(t.enemy), 0);
  EXPECT_EQ(pool().CountFree(t.player), 0);
  EXPECT_EQ(Spawned(world.dot), (8 + 6) * (6 + 20));
  EXPECT_EQ(pool().CountFree(world.dot), 0);
}

TEST_F(LevelControllerTest, TheNextStageSpawnsHalfASecondAfterTheLastTargetLeaves) {
  Start({{{UpShot(), StageText{6, 6, {0, 0}, {{3, 0}}}}, 5}});
  Settle();
  EXPECT_EQ(controller().steps, std::vector<int>{kUp});
  world.Swipe(kUp);
  ASSERT_TRUE(FrameUntil([&] { return controller().enemies.empty(); }));
  // Read at the end of the frame in which the target left, so the delay is measured from the
  // removal and not from the swipe.
  const int64_t removed = world.now();
  EXPECT_TRUE(controller().passPending());
  ASSERT_TRUE(FrameUntil([&] { return controller().currentMapIndex == 1; }));
  // World time counts in microseconds, and the equality allows neither a frame early nor a frame
  // late.
  EXPECT_EQ(world.now() - removed, 500000);
  EXPECT_EQ(controller().player->groundWidth, 6) << "the second stage is on the board";
  EXPECT_TRUE(world.log.Contains("OstLogEvent: game_pass_stage_1_1"));
  EXPECT_TRUE(world.log.Contains("OstLogEvent: game_start_stage_1_2"));
  EXPECT_FALSE(world.EndScreenOpen());
}

TEST_F(LevelControllerTest, TheResetButtonWithinTheHalfSecondRespawnsTheSameStage) {
  Start({{{UpShot(), UpShot()}, 5}});
  Settle();
  world.Swipe(kUp);
  ASSERT_TRUE(FrameUntil([&] { return controller().passPending(); }));
  world.resetButton->onClick().Invoke();
  EXPECT_FALSE(controller().passPending()) << "the pending pass is dropped";
  EXPECT_EQ(controller().currentMapIndex, 0);
  EXPECT_EQ(controller().enemies.size(), 1u);
  // A hundred frames outlast the half second, so a pass left running would have moved
  // currentMapIndex to 1 by now.
  world.Frame(100);
  EXPECT_EQ(controller().currentMapIndex, 0) << "nothing passes the respawned stage by itself";
  EXPECT_EQ(controller().player->transform().localPosition(), engine::Vec3(2, 0, 0));
}

TEST_F(LevelControllerTest, ALossShowsTheLoseScreenAndTheReviveGivesABallThatMovesAgain) {
  Start({{{RightOrLose()}, 5}});
  Settle();
  world.Swipe(kUp);  // nothing above the ball: it rolls off the board
  ASSERT_TRUE(FrameUntil([&] { return world.LoseShown(); }));
  EXPECT_TRUE(world.log.Contains("OstLogEvent: game_lose_level_1 :::::  level:1  ||  stage:1  ||  "));
  EXPECT_EQ(Spawned(world.templates.enemy), 0) << "the board is cleared";
  EXPECT_EQ(Spawned(world.templates.player), 0);
  EXPECT_EQ(world.end->currentLv, 1);
  EXPECT_TRUE(world.end->firstStageLose->activeSelf());
  EXPECT_FALSE(world.end->midStageLose->activeSelf());

  // The revive ad's completion: the screen closes and the lost stage comes back.
  world.end->container->SetActive(false);
  world.end->restartStage.Invoke();
  EXPECT_TRUE(world.log.Contains("OstLogEvent: game_restart_stage"));
  EXPECT_EQ(Spawned(world.templates.player), 1);
  EXPECT_EQ(Spawned(world.templates.enemy), 1);
  Settle();
  Player* ball = controller().player.get();
  // The ball comes back from the pool, so the moving state it had when it rolled off must not come
  // along with it.
  EXPECT_FALSE(ball->isMoving);
  world.Swipe(kRight);
  world.Frame(5);
  EXPECT_TRUE(ball->isMoving) << "the respawned ball takes swipes";
  EXPECT_GT(ball->transform().localPosition().x, 0.2f);
  ASSERT_TRUE(FrameUntil([&] { return world.WinShown(); }));
}

TEST_F(LevelControllerTest, CoinsPickedUpStayCountedAcrossALossAndTheRevive) {
  Start({{{RightOrLose()}, 5}});
  Settle();
  world.Swipe(kUp);
  ASSERT_TRUE(FrameUntil([&] { return world.LoseShown(); }));
  EXPECT_EQ(controller().coinRev, 5);
  world.end->container->SetActive(false);
  world.end->restartStage.Invoke();
  ASSERT_EQ(controller().coins.size(), 1u) << "the coin is back on the board";
  Settle();
  world.Swipe(kUp);
  ASSERT_TRUE(FrameUntil([&] { return world.LoseShown(); }));
  // Neither the loss nor the revive resets the counter: 5 from the first run and 5 from the
  // respawned coin make 10.
  EXPECT_EQ(controller().coinRev, 10);
  EXPECT_TRUE(controller().coins.empty());
}

TEST_F(LevelControllerTest, InTheTutorialALossRespawnsTheStageAtOnce) {
  world.SetTutorial(true);
  Start({{{RightOrLose()}, 5}});
  Settle();
  world.Swipe(kUp);
  ASSERT_TRUE(FrameUntil([&] { return world.log.Contains("game_lose_level_1"); }));
  EXPECT_FALSE(world.EndScreenOpen());
  EXPECT_EQ(Spawned(world.templates.player), 1) << "a fresh ball at once";
  EXPECT_EQ(controller().player->transform().localPosition(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(world.tutorial->level, 1);
  EXPECT_EQ(world.tutorial->step, 1);
}

TEST_F(LevelControllerTest, MovesFollowTheHintUntilOneDiffers) {
  // Right, right, up: the solver's sequence.
  Start({{{StageText{6, 6, {0, 0}, {{2, 0}, {4, 0}, {2, 3}}}}, 5}});
  // Up can hit (2, 3) only from column 2, so the two moves to the right come first: they clear the
  // row and bring the ball there.
  ASSERT_EQ(controller().steps, (std::vector<int>{kRight, kRight, kUp}));
  world.hud->OpenHint(true);
  world.hint->Setup(controller().steps);
  Settle();
  world.Swipe(kRight);  // a real move reaches the controller
  EXPECT_EQ(controller().stepIndex, 1);
  // The strip shifts by 150 per matched step, which gives -150 after one step and -450 after
  // three.
  EXPECT_EQ(world.hint->posCurrent, -150);
  // From here OnMove is called directly, so the step comparison runs without waiting for balls to
  // roll.
  controller().OnMove(kRight);
  EXPECT_EQ(controller().stepIndex, 2);
  EXPECT_TRUE(world.HintShown());
  controller().OnMove(kLeft);  // not the third step
  EXPECT_FALSE(world.HintShown());
  // A wrong move hides the strip but keeps the index at 2, so the sequence can still be finished
  // from where it stood.
  EXPECT_EQ(controller().stepIndex, 2);
  controller().OnMove(kUp);  // the third step still counts
  EXPECT_EQ(controller().stepIndex, 3);
  EXPECT_EQ(world.hint->posCurrent, -450);
  // stepIndex now equals the size of steps, so the controller must check that bound before it
  // reads a next step.
  controller().OnMove(kUp);  // past the sequence: nothing
  EXPECT_EQ(controller().stepIndex, 3);
  EXPECT_EQ(world.hint->posCurrent, -450);
}

// Reaching either target costs the ball its line to the other: a move right takes it out of column
// 0, a move up out of row 0. The solver therefore gives no steps, and a move must not be judged as
// a wrong one, which would hide the strip.
TEST_F(LevelControllerTest, AStageWithoutASolutionLeavesTheHintStripAlone) {
  Start({{{StageText{6, 6, {0, 0}, {{3, 0}, {0, 3}}}}, 5}});
  EXPECT_TRUE(controller().steps.empty());
  world.hud->OpenHint(true);
  controller().OnMove(kRight);
  EXPECT_TRUE(world.HintShown());
  EXPECT_EQ(controller().stepIndex, 0);
}

TEST_F(LevelControllerTest, ThePlayerLeavingAfterTheLastTargetIsNoLoss) {
  Start({{{UpShot(), UpShot()}, 5}});
  Settle();
  world.Swipe(kUp);
  ASSERT_TRUE(FrameUntil([&] { return controller().passPending(); }));
  const int64_t removed = world.now();
  controller().player->transform().SetPosition({40, 0, 0});  // far off the board
  world.Frame();
  EXPECT_FALSE(pool().IsSpawned(controller().player->gameObject())) << "the ball has left";
  EXPECT_FALSE(world.log.Contains("game_lose_level"));
  ASSERT_TRUE(FrameUntil([&] { return controller().currentMapIndex == 1; }));
  // The ball's departure must not restart the wait: the half second still counts from the last
  // target.
  EXPECT_EQ(world.now() - removed, 500000);
}

// Removals reported in one frame are judged together, after the frame's updates: the player ball and
// the last target ball leaving in the same frame pass the stage, whichever is reported first.
TEST_F(LevelControllerTest, PlayerAndLastTargetLeavingInOneFramePassTheStage) {
  Start({{{RightOrLose(), UpShot()}, 5}});
  Settle();
  // Both balls are put far outside the board, so the next update removes them in the same frame.
  controller().player->transform().SetPosition({-40, 0, 0});
  controller().enemies[0]->transform().SetPosition({0, 60, 0});
  world.Frame();
  EXPECT_TRUE(controller().enemies.empty());
  EXPECT_FALSE(world.log.Contains("game_lose_level"));
  EXPECT_TRUE(controller().passPending());
  ASSERT_TRUE(FrameUntil([&] { return controller().currentMapIndex == 1; }));
  EXPECT_FALSE(world.EndScreenOpen());
}

// OnDestroyEnemy takes the player as well as targets, so calling it directly fixes the order of
// the two reports. Either order gets its own LevelWorld, because a shared one would carry the
// first outcome into the second.
TEST(LevelControllerReports, ReportOrderWithinAFrameDoesNotDecideTheStage) {
  for (bool playerFirst : {true, false}) {
    SCOPED_TRACE(playerFirst ? "player first" : "target first");
    LevelWorld world;
    world.SetLevels(ListJson({{{RightOrLose(), UpShot()}, 5}}));
    world.Start();
    ASSERT_TRUE(world.WaitAtRest());
    LevelController& controller = *world.controller;
    BaseBall* ball = controller.player.get();
    BaseBall* target = controller.enemies[0].get();
    if (playerFirst) controller.OnDestroyEnemy(ball);
    controller.OnDestroyEnemy(target);
    if (!playerFirst) controller.OnDestroyEnemy(ball);
    world.Frame();
    EXPECT_FALSE(world.log.Contains("game_lose_level"));
    EXPECT_TRUE(controller.passPending());
  }
}

TEST_F(LevelControllerTest, ThePlayerAloneLeavingIsALossAfterTheFrame) {
  Start({{{RightOrLose()}, 5}});
  Settle();
  controller().OnDestroyEnemy(controller().player.get());
  EXPECT_FALSE(world.LoseShown()) << "judged after the frame's updates";
  world.Frame();
  EXPECT_TRUE(world.LoseShown());
  EXPECT_EQ(world.log.Count("OstLogEvent: game_lose_level_1 :::::  level:1  ||  stage:1  ||  "), 1);
}

TEST_F(LevelControllerTest, ASkipWhileAPassIsPendingPassesOneStage) {
  Start({{{UpShot(), UpShot(), UpShot()}, 5}});
  Settle();
  world.Swipe(kUp);
  ASSERT_TRUE(FrameUntil([&] { return controller().passPending(); }));
  world.hud->onNextMapAction.Invoke();  // the skip ad completes meanwhile
  EXPECT_EQ(controller().currentMapIndex, 1);
  world.Frame(100);
  EXPECT_EQ(controller().currentMapIndex, 1) << "the pending pass does not pass the new stage";
  EXPECT_EQ(world.log.Count("OstLogEvent: game_pass_stage_1_1 :::::  level:1  ||  stage:1  ||  "), 1);
}

TEST_F(LevelControllerTest, TwoSkipsInOneFramePassOneStage) {
  Start({{{UpShot(), UpShot(), UpShot()}, 5}});
  world.hud->onNextMapAction.Invoke();
  world.hud->onNextMapAction.Invoke();
  EXPECT_EQ(controller().currentMapIndex, 1);
  EXPECT_TRUE(world.log.Contains("a second pass of the same stage is ignored"));
  // The guard against repeats lasts for one frame. Without this step the next skip would be
  // ignored too and the index would stay at 1.
  world.Frame();
  world.hud->onNextMapAction.Invoke();  // a later frame: a new skip of the new stage
  EXPECT_EQ(controller().currentMapIndex, 2);
}

TEST_F(LevelControllerTest, ThePendingPassAndASkipOnTheLastStageWinTheLevelOnce) {
  // The bonuses differ, 20 and 30, so a gain of exactly 20 shows that the first level was paid
  // once and the second not at all.
  Start({{{UpShot()}, 20}, {{UpShot()}, 30}});
  const int gold = world.data->GetGold();
  Settle();
  world.Swipe(kUp);
  ASSERT_TRUE(FrameUntil([&] { return controller().passPending(); }));
  world.hud->onNextMapAction.Invoke();
  EXPECT_TRUE(world.WinShown());
  world.Frame(100);                     // past the pending pass
  world.hud->onNextMapAction.Invoke();  // and another skip while the board still shows the stage
  // Frames pass between these skips, so the same-frame guard cannot be what stops them: the level
  // has to remember that it was won.
  world.Frame();
  world.hud->onNextMapActionTest.Invoke();
  EXPECT_EQ(world.log.Count("OstLogEvent: game_win_level_1 :::::  level:1  ||  "), 1);
  EXPECT_EQ(world.data->GetGold(), gold + 20);
  EXPECT_EQ(world.data->GetCurrentLevel(), 1);
  controller().LevelPass(false);  // called directly again: still once
  EXPECT_EQ(world.data->GetGold(), gold + 20);
}

// A pass is triggered by the last target leaving, and here there is none to leave. The ball's own
// exit is not a loss either, so the stage stays until it is skipped.
TEST_F(LevelControllerTest, AStageWithoutTargetsIsPassedOnlyBySkipping) {
  Start({{{StageText{5, 7, {2, 0}, {}}, UpShot()}, 5}});
  Settle();
  world.Swipe(kUp);  // nothing in the way: the ball rolls off
  world.Frame(150);
  EXPECT_FALSE(pool().IsSpawned(controller().player->gameObject()));
  EXPECT_FALSE(world.LoseShown());
  EXPECT_FALSE(controller().passPending());
  EXPECT_EQ(controller().currentMapIndex, 0);
  world.hud->onNextMapAction.Invoke();
  EXPECT_EQ(controller().currentMapIndex, 1);
}

TEST_F(LevelControllerTest, StageEventsCarryOneBasedLevelAndStage) {
  std::vector<LevelText> levels(4, LevelText{{UpShot(), UpShot()}, 5});
  // The stored level is zero-based: 3 is the fourth level, which the events below report as level
  // 4.
  world.SetStoredLevel(3);
  Start(levels);
  world.hud->onNextMapAction.Invoke();
  EXPECT_TRUE(world.log.Contains("OstLogEvent: game_pass_stage_4_1 :::::  level:4  ||  stage:1  ||  "));
  // A frame has to pass, or the second skip would be ignored as a repeat within the same frame.
  world.Frame();
  world.hud->onNextMapAction.Invoke();
  EXPECT_TRUE(world.log.Contains("OstLogEvent: game_pass_stage_4_2 :::::  level:4  ||  stage:2  ||  "));
  EXPECT_TRUE(world.log.Contains("OstLogEvent: game_win_level_4"));
}

TEST_F(LevelControllerTest, TheNextLevelStartsInPlaceAtItsFirstStage) {
  Start({{{UpShot(), UpShot()}, 5}, {{StageText{7, 9, {0, 0}, {{3, 0}}}, UpShot(), UpShot()}, 5}});
  EXPECT_EQ(world.stageBar->nodeCount, 2);
  world.hud->onNextMapAction.Invoke();
  world.Frame();
  world.hud->onNextMapAction.Invoke();
  ASSERT_TRUE(world.WinShown());
  // The win already stores the next level, while the board changes with the claim below.
  EXPECT_EQ(world.data->GetCurrentLevel(), 1);
  world.end->container->SetActive(false);
  world.end->onNextLevel.Invoke();  // the claim
  EXPECT_EQ(controller().currentLevelIndex, 1);
  EXPECT_EQ(controller().currentMapIndex, 0);
  EXPECT_EQ(world.stageBar->nodeCount, 3);
  EXPECT_EQ(controller().player->groundWidth, 7);
  EXPECT_EQ(world.hud->levelText->text(), "LEVEL 2");
  EXPECT_EQ(world.camera->orthographicSize(), 10.5f);
}

TEST_F(LevelControllerTest, TheTutorialDialogMovesOnLikeTheEndScreen) {
  world.SetTutorial(true);
  Start({{{UpShot()}, 5}, {{UpShot()}, 5}});
  EXPECT_TRUE(world.tutorialOverlay->activeSelf());
  EXPECT_FALSE(world.inGameUI->activeSelf());
  world.hud->onNextMapAction.Invoke();
  EXPECT_TRUE(world.dialog->dialogWin->activeSelf());
  EXPECT_FALSE(world.EndScreenOpen());
  world.dialog->onNextLevel.Invoke();
  EXPECT_EQ(controller().currentLevelIndex, 1);
  EXPECT_EQ(world.tutorial->level, 2);
}

TEST_F(LevelControllerTest, TheCKeyGrantsOnePuzzlePieceAmongTheDebugAidsOnly) {
  Start({{{UpShot()}, 5}});
  // Key down and key up get a frame apiece, so the second press is a new one and not a key still
  // held.
  auto press = [&] {
    world.input.QueueKey("c", true);
    world.Frame();
    world.input.QueueKey("c", false);
    world.Frame();
  };
  const int found = world.PiecesFound();
  // The flag is set to both values here, so the result does not depend on what it was before. The
  // press with the flag off comes first: ending at found + 1 then shows that the second press
  // alone granted a piece.
  DebugFlags::dev = false;
  press();
  EXPECT_EQ(world.PiecesFound(), found);
  DebugFlags::dev = true;
  press();
  EXPECT_EQ(world.PiecesFound(), found + 1);
}

}  // namespace
