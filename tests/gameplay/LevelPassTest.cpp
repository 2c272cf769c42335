/*
 * Plays short levels to a win and checks what the win pays, stores and shows, and in what order.
 * Start loads a level list, builds the world and puts a probe on both win screens; PlayUp then
 * clears one stage per upward swipe. Data listeners, a log sink and the probes all append to the
 * one marks list, so its sequence is the order of the win's steps. Tests that compare this order
 * call StartRecording after their setup and before PlayUp. Tutorial mode and the stored level are
 * set before Start.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gamedata/player/DataTrigger.h"
#include "gamedata/player/TaskCurrentDaily.h"
#include "support/LevelText.h"
#include "support/LevelWorld.h"

using namespace level_test;

namespace {

constexpr int kUp = 2;

// Writes a mark into a shared list whenever its object becomes active.
class OpenProbe : public engine::Component {
  ENGINE_COMPONENT(OpenProbe)

 public:
  // Null until Start fills it in, so an enable that comes before that leaves no mark.
  std::vector<std::string>* marks = nullptr;
  std::string mark;

 protected:
  void OnEnable() override {
    if (marks) marks->push_back(mark);
  }
};

// As the tests below show, type 1 counts target balls, 2 levels won, 3 pieces picked up and 4
// coins earned.
TaskCurrentDaily Task(int id, int type, int goal, int progress = 0, bool claimed = false) {
  TaskCurrentDaily t;
  t.id = id;
  t.name = "task " + std::to_string(id);
  t.type = type;
  t.goal = goal;
  t.curProgress = progress;
  t.isClaim = claimed;
  return t;
}

// Stage of one target straight above the player, with a coin or a puzzle piece on the way up (picked)
// or beside it (left on the board).
StageText Shot(std::vector<CoinCell> coins = {}, std::vector<Cell> puzzles = {}) {
  // The swipe runs up column 0 from (0, 0) towards the target at (0, 3). An item at (0, 1) is
  // therefore picked up, while one at (2, 2) stays on the board.
  StageText s{3, 6, {0, 0}, {{0, 3}}};
  s.coins = std::move(coins);
  s.puzzles = std::move(puzzles);
  return s;
}

class LevelPassTest : public ::testing::Test {
 protected:
  LevelWorld world;
  std::vector<std::string> marks;  // what the level win did, in order
  // Path and id of each registered listener, kept so that TearDown can remove exactly these.
  std::vector<std::pair<std::string, int>> listeners;
  int sink = 0;

  void SetUp() override {
    // Only the fact and the moment of a change are recorded; the new value is ignored.
    auto watch = [this](const std::string& path, const std::string& mark) {
      listeners.emplace_back(path, DataTrigger::RegisterValuachange(
                                       path, [this, mark](const std::any&) { marks.push_back(mark); }));
    };
    watch("archieve/listArchive", "piece");
    watch("badge", "badge");
    watch("playerInfo/currentTaskList", "tasks");
    watch("playerInventory/gold", "gold");
    watch("playerInfo/currentLevel", "level");
    // The win itself is seen through its log event, which places it in the same sequence as the
    // data changes.
    sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) {
      if (line.find("OstLogEvent: game_win_level_") != std::string_view::npos) marks.push_back("win");
    });
  }
  // The callbacks hold this fixture and write to marks, so they have to go before the fixture
  // does. marks is also destroyed before world, being declared after it.
  void TearDown() override {
    for (auto& [path, id] : listeners) DataTrigger::UnRegisterValuachange(path, id);
    engine::Log::RemoveSink(sink);
  }

  void Start(const std::vector<LevelText>& levels) {
    world.SetLevels(ListJson(levels));
    world.Build();
    // Both screens write the same mark, so the expected order reads alike in and out of the
    // tutorial.
    for (GameObject* screen : {world.end->container.get(), world.dialog->dialogWin.get()}) {
      auto* probe = screen->AddComponent<OpenProbe>();
      probe->marks = &marks;
      probe->mark = "screen";
    }
    world.Frame();
  }
  // Plays every stage of the level by swiping up once.
  void PlayUp(int stages) {
    for (int i = 0; i < stages; ++i) {
      // An ASSERT failing here leaves only this helper and the test carries on, so most tests
      // assert WinShown themselves afterwards.
      ASSERT_TRUE(world.WaitAtRest());
      world.Swipe(kUp);
      ASSERT_TRUE(world.WaitAtRest());
      world.Frame(60);  // past the half-second pass
    }
  }
  // Drops the marks that setup may have left, such as the one for storing a task list.
  void StartRecording() { marks.clear(); }
  std::vector<TaskCurrentDaily> Tasks() { return world.data->getCurrentTaskDaily(); }
};

TEST_F(LevelPassTest, PaysCoinsPickedUpPlusTheBonusAfterOpeningTheScreen) {
  // Coins of 5 (picked up) and 10 (left beside the path) over two stages, a bonus of 20.
  Start({{{Shot({{0, 1, 5}}), Shot({{2, 2, 10}})}, 20}, {{Shot()}, 30}});
  // One task of each type, with goals well above what this level yields, so that no gain is cut
  // off at a goal. Type 5 is there to show that other types stay at 0.
  world.data->UpdateCurrentTaskDaily(
      {Task(1, 4, 1000), Task(2, 1, 100), Task(3, 2, 5), Task(4, 3, 5), Task(5, 5, 5)});
  const int gold = world.data->GetGold();
  StartRecording();
  PlayUp(2);

  ASSERT_TRUE(world.WinShown());
  // There is one "tasks" mark for each of the five tasks, including the two that gain nothing. The
  // screen opens before any task, gold or level change.
  EXPECT_EQ(marks, (std::vector<std::string>{"win", "screen", "tasks", "tasks", "tasks", "tasks", "tasks",
                                             "gold", "level"}));
  // The bonus of 20 plus the coin of 5 that was picked up. The coin of 10 left on the board is not
  // paid, otherwise this would be x35.
  EXPECT_EQ(world.end->textCoin->text(), "x25");
  EXPECT_EQ(world.end->currentLv, 1);
  ASSERT_TRUE(world.end->slot1 && world.end->text1);
  EXPECT_EQ(world.end->text1->text(), "x5") << "the coins picked up";
  EXPECT_FALSE(world.end->slot2 && world.end->slot2->activeSelf()) << "no piece picked up";
  EXPECT_EQ(world.data->GetGold(), gold + 25);
  EXPECT_EQ(world.controller->currentCoin, 25);
  EXPECT_EQ(world.controller->coinRev, 0);
  EXPECT_EQ(world.data->GetCurrentLevel(), 1);
  std::vector<TaskCurrentDaily> tasks = Tasks();
  EXPECT_EQ(tasks[0].curProgress, 25) << "coins earned";
  EXPECT_EQ(tasks[1].curProgress, 2) << "target balls of every stage";
  EXPECT_EQ(tasks[2].curProgress, 1) << "levels won";
  EXPECT_EQ(tasks[3].curProgress, 0) << "pieces found";
  EXPECT_EQ(tasks[4].curProgress, 0) << "another kind gains nothing";
  EXPECT_EQ(world.metaGame.archiveRefreshes, 0);
}

TEST_F(LevelPassTest, TheTestPassHandsTheScreenEverythingTheLevelPlaced) {
  Start({{{Shot({{0, 1, 5}}), Shot({{2, 2, 10}})}, 20}, {{Shot()}, 30}});
  const int gold = world.data->GetGold();
  PlayUp(1);
  // Passes the second stage without a swipe. The screen then lists 5 + 10 = 15 for all coins
  // placed, yet the gold still grows by 5 + 20 = 25.
  world.hud->onNextMapActionTest.Invoke();
  ASSERT_TRUE(world.WinShown());
  EXPECT_EQ(world.end->text1->text(), "x15");
  EXPECT_EQ(world.data->GetGold(), gold + 25) << "the payment is the same";
}

TEST_F(LevelPassTest, APiecePlacedAndPickedUpGrantsTwoPieces) {
  Start({{{Shot({}, {{0, 1}})}, 5}, {{Shot()}, 5}});
  world.data->UpdateCurrentTaskDaily({Task(1, 3, 5)});
  const int found = world.PiecesFound();
  StartRecording();
  PlayUp(1);
  ASSERT_TRUE(world.WinShown());
  EXPECT_EQ(marks,
            (std::vector<std::string>{"win", "piece", "badge", "piece", "screen", "tasks", "gold", "level"}));
  // One piece is granted because the level placed one and another because it was picked up; the
  // next test leaves it lying and gets only the first.
  EXPECT_EQ(world.PiecesFound(), found + 2);
  EXPECT_TRUE(world.data->GetBadge(3));
  EXPECT_EQ(world.metaGame.archiveRefreshes, 1);
  // The task and the screen count the single piece picked up, not the two granted.
  EXPECT_EQ(Tasks()[0].curProgress, 1);
  EXPECT_EQ(world.end->text2->text(), "x1");
  EXPECT_EQ(world.controller->puzCount, 0);
}

TEST_F(LevelPassTest, APieceLeftOnTheBoardGrantsOnePiece) {
  Start({{{Shot({}, {{2, 2}})}, 5}, {{Shot()}, 5}});
  world.data->UpdateCurrentTaskDaily({Task(1, 3, 5)});
  const int found = world.PiecesFound();
  PlayUp(1);
  ASSERT_TRUE(world.WinShown());
  EXPECT_EQ(world.PiecesFound(), found + 1);
  EXPECT_TRUE(world.data->GetBadge(3));
  // The piece granted for a level that merely placed one doesn't advance the task.
  EXPECT_EQ(Tasks()[0].curProgress, 0);
}

TEST_F(LevelPassTest, WinningTheLastLevelKeepsItStored) {
  // Index 1 is the last of the two levels. The gain of 30 checked below, rather than 5, confirms
  // that this level was the one played.
  world.SetStoredLevel(1);
  Start({{{Shot()}, 5}, {{Shot()}, 30}});
  const int gold = world.data->GetGold();
  PlayUp(1);
  ASSERT_TRUE(world.WinShown());
  EXPECT_EQ(world.ToastText(), "Max level completed");
  EXPECT_EQ(world.data->GetGold(), gold + 30);
  EXPECT_EQ(world.data->GetCurrentLevel(), 1) << "the last level is replayed";
  world.end->container->SetActive(false);
  world.end->onNextLevel.Invoke();
  EXPECT_EQ(world.controller->currentLevelIndex, 1);
  // The last level has been built again, with a player on the board.
  EXPECT_NE(world.controller->player.get(), nullptr);
}

TEST_F(LevelPassTest, AListOfOneLevelStoresItsIndexAgain) {
  // Index 0 is both the first and the last level here, so the stored index has nowhere to go.
  Start({{{Shot()}, 5}});
  PlayUp(1);
  ASSERT_TRUE(world.WinShown());
  EXPECT_EQ(world.data->GetCurrentLevel(), 0);
  EXPECT_EQ(world.ToastText(), "Max level completed");
}

TEST_F(LevelPassTest, ACompletedTaskStaysAtItsGoalAndLightsItsDotUntilClaimed) {
  Start({{{Shot()}, 5}, {{Shot()}, 5}});
  // All three tasks count levels won. The first two already stand at their goal of 1 and must not
  // reach 2; the third goes from 1 to 2 of 3. Only the first is both complete and unclaimed, hence
  // the single dot.
  world.data->UpdateCurrentTaskDaily({Task(1, 2, 1, 1), Task(2, 2, 1, 1, true), Task(3, 2, 3, 1)});
  PlayUp(1);
  std::vector<TaskCurrentDaily> tasks = Tasks();
  EXPECT_EQ(tasks[0].curProgress, 1);
  EXPECT_EQ(tasks[1].curProgress, 1);
  EXPECT_EQ(tasks[2].curProgress, 2);
  EXPECT_EQ(world.metaGame.taskDotsOn, 1) << "the unclaimed task at its goal only";
}

TEST_F(LevelPassTest, InTheTutorialTheDialogOpensAndTheRewardsAreStoredTheSame) {
  world.SetTutorial(true);
  Start({{{Shot({{0, 1, 5}})}, 20}, {{Shot()}, 5}});
  const int gold = world.data->GetGold();
  StartRecording();
  PlayUp(1);
  EXPECT_FALSE(world.EndScreenOpen());
  ASSERT_TRUE(world.dialog->dialogWin->activeSelf());
  EXPECT_EQ(world.dialog->title->text(), "Level 1");
  EXPECT_EQ(world.dialog->price->text(), "x25");
  EXPECT_EQ(world.data->GetGold(), gold + 25);
  EXPECT_EQ(world.data->GetCurrentLevel(), 1);
  // Guards the index below. The mark in second place comes from the probe on the dialog, since the
  // end screen stays closed.
  ASSERT_GE(marks.size(), 2u);
  EXPECT_EQ(marks[1], "screen");
}

}  // namespace
