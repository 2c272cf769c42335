#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "support/DataEvents.h"
#include "support/PlayerWorld.h"

using player_test::PlayerWorld;
using player_test::TableTexts;
using player_test::TempDir;
using Advance = DataAPIController::TaskAdvance;

namespace {

std::vector<int> Kinds(const std::vector<TaskCurrentDaily>& tasks) {
  std::vector<int> kinds;
  for (const TaskCurrentDaily& t : tasks) kinds.push_back(t.type);
  return kinds;
}

std::vector<int> Ids(const std::vector<TaskCurrentDaily>& tasks) {
  std::vector<int> ids;
  for (const TaskCurrentDaily& t : tasks) ids.push_back(t.id);
  return ids;
}

TableTexts WithTasks(std::string taskType, std::string dailyTask) {
  TableTexts texts;
  texts.taskType = "id\ttype\tscore\tminLevel\tduplicate\n" + taskType;
  texts.dailyTask = "id\tname\tinput\tclaim\ttype\n" + dailyTask;
  return texts;
}

// ---------------------------------------------------------------- the task draw

TEST(TaskDrawTest, FiveKindsComeInScoreOrderWithTiesInTableOrder) {
  TempDir dir;
  PlayerWorld world(dir.path(), WithTasks("1\ta\t5\t0\tNo\n2\tb\t1\t0\tNo\n3\tc\t3\t0\tNo\n4\td\t1\t0\tNo\n"
                                          "5\te\t2\t0\tNo\n",
                                          "11\tA\t1\t1\t1\n12\tB\t2\t1\t2\n13\tC\t3\t1\t3\n14\tD\t4\t1\t4\n"
                                          "15\tE\t5\t1\t5\n"));
  std::vector<TaskCurrentDaily> tasks = world.api->LoadDailyTask(1, true);
  EXPECT_EQ(Kinds(tasks), (std::vector<int>{2, 4, 5, 3, 1})) << "2nd, 4th, 5th, 3rd, 1st of the table";
  const TaskCurrentDaily& first = tasks[0];
  EXPECT_EQ(first.id, 12);
  EXPECT_EQ(first.name, "B");
  EXPECT_EQ(first.goal, 2);
  EXPECT_EQ(first.curProgress, 0);
  EXPECT_FALSE(first.isClaim);
}

TEST(TaskDrawTest, SixKindsGiveTheFiveLowestScoredOnly) {
  TempDir dir;
  PlayerWorld world(dir.path(), WithTasks("1\ta\t6\t0\tNo\n2\tb\t1\t0\tNo\n3\tc\t5\t0\tNo\n4\td\t2\t0\tNo\n"
                                          "5\te\t4\t0\tNo\n6\tf\t3\t0\tNo\n",
                                          "11\tA\t1\t1\t1\n12\tB\t1\t1\t2\n13\tC\t1\t1\t3\n14\tD\t1\t1\t4\n"
                                          "15\tE\t1\t1\t5\n16\tF\t1\t1\t6\n"));
  EXPECT_EQ(Kinds(world.api->LoadDailyTask(0, true)), (std::vector<int>{2, 4, 6, 5, 3}));
}

// Kind 1 (score 2, three open rows) weighs 6; kind 3 has no row and is passed over; kind 7 is outside the
// weighted kinds and keeps its score although it has two rows.
const char* const kWeightKinds =
    "1\ta\t2\t0\tNo\n2\tb\t3\t0\tNo\n3\tc\t4\t0\tNo\n4\td\t5\t0\tNo\n5\te\t1\t0\tNo\n7\tg\t4\t0\tNo\n";
const char* const kWeightRows =
    "1\tA1\t1\t1\t1\n2\tA2\t1\t1\t1\n3\tA3\t1\t1\t1\n4\tB\t1\t1\t2\n5\tD\t1\t1\t4\n6\tE\t1\t1\t5\n"
    "7\tG1\t1\t1\t7\n8\tG2\t1\t1\t7\n";

TEST(TaskDrawTest, ScoresAreMultipliedByOpenRowsOfTheSixKindsOnly) {
  TempDir dir;
  PlayerWorld world(dir.path(), WithTasks(kWeightKinds, kWeightRows));
  std::vector<TaskCurrentDaily> tasks = world.api->LoadDailyTask(0, true);
  EXPECT_EQ(Kinds(tasks), (std::vector<int>{5, 2, 7, 4, 1}));
  EXPECT_EQ(Ids(tasks), (std::vector<int>{6, 4, 7, 5, 1}));
}

TEST(TaskDrawTest, TheDrawLeavesTheTableRowsAsTheyWere) {
  TempDir dir;
  PlayerWorld world(dir.path(), WithTasks(kWeightKinds, kWeightRows));
  std::vector<TaskCurrentDaily> first = world.api->LoadDailyTask(0, true);
  std::vector<TaskCurrentDaily> second = world.api->LoadDailyTask(0, true);
  EXPECT_EQ(Ids(second), Ids(first));
  EXPECT_EQ(world.config->taskTypeConfig->GetRecordByKeySearch(1)->Score(), 2);
}

TEST(TaskDrawTest, FewerThanFiveKindsGiveTheLowestScoredASecondTask) {
  TempDir dir;
  PlayerWorld world(dir.path(),
                    WithTasks("1\ta\t1\t0\tNo\n2\tb\t1\t0\tNo\n3\tc\t1\t0\tNo\n4\td\t1\t5\tNo\n",
                              "1\tA1\t1\t1\t1\n2\tA2\t1\t1\t1\n3\tB1\t1\t1\t2\n4\tB2\t1\t1\t2\n"
                              "5\tC1\t1\t1\t3\n6\tC2\t1\t1\t3\n7\tD1\t1\t1\t4\n8\tD2\t1\t1\t4\n"));
  EXPECT_EQ(Ids(world.api->LoadDailyTask(5, true)), (std::vector<int>{1, 3, 5, 7, 2})) << "four kinds";
  EXPECT_EQ(Ids(world.api->LoadDailyTask(4, true)), (std::vector<int>{1, 3, 5, 2, 4})) << "three kinds";
}

TEST(TaskDrawTest, WithTwoKindsRoundsGoOnWhileRowsLast) {
  TempDir dir;
  PlayerWorld world(dir.path(),
                    WithTasks("1\ta\t1\t0\tNo\n2\tb\t1\t0\tNo\n",
                              "1\tA1\t1\t1\t1\n2\tA2\t1\t1\t1\n3\tA3\t1\t1\t1\n4\tB1\t1\t1\t2\n"));
  // Kind 1 weighs 3 with its three rows, so kind 2 comes first.
  EXPECT_EQ(Ids(world.api->LoadDailyTask(0, true)), (std::vector<int>{4, 1, 2, 3}));
}

TEST(TaskDrawTest, NoQualifyingKindGivesNoTask) {
  TempDir dir;
  PlayerWorld world(dir.path(), WithTasks("1\ta\t1\t7\tNo\n", "1\tA1\t1\t1\t1\n"));
  EXPECT_TRUE(world.api->LoadDailyTask(6, true).empty());
  EXPECT_EQ(world.api->LoadDailyTask(7, true).size(), 1u) << "from the minimum level on";
}

TEST(TaskDrawTest, AStoredListOfClaimedTasksIsLeftOutUnlessTheListIsNew) {
  TempDir dir;
  PlayerWorld world(dir.path());
  world.api->InitData();
  world.api->UpdateTaskComplete(3);  // kind 2's only row
  world.api->UpdateTaskComplete(1);  // kind 1's first row
  EXPECT_EQ(Ids(world.api->LoadDailyTask(1, false)), (std::vector<int>{2, 5, 6, 4}));
  EXPECT_EQ(Ids(world.api->LoadDailyTask(1, true)), (std::vector<int>{3, 5, 6, 1, 4}));
  EXPECT_EQ(Kinds(world.api->LoadDailyTask(3, true)).size(), 5u);
}

TEST(TaskDrawTest, GetNewTaskPicksTheLeastClaimedKindsNotYetInTheResult) {
  TempDir dir;
  PlayerWorld world(dir.path());
  world.api->InitData();
  // Claimed: a kind-1 row (score 1) twice over kinds 1 and 3; kinds 2, 4, 5, 6 weigh 0.
  world.api->UpdateTaskComplete(2);
  world.api->UpdateTaskComplete(4);
  std::vector<TaskCurrentDaily> result;
  world.api->GetNewTask(2, result);
  // Kind 2's row is in the stored list already: nothing left of it, so the pick stops there.
  EXPECT_TRUE(result.empty());
  world.api->UpdateCurrentTaskDaily({});
  world.api->GetNewTask(3, result);
  EXPECT_EQ(Ids(result), (std::vector<int>{3, 5, 6}));
}

// ---------------------------------------------------------------- stored tasks and chests

class StoredTasksTest : public ::testing::Test {
 protected:
  StoredTasksTest() { api.InitData(); }
  const TaskCurrentDaily& Task(int id) {
    static TaskCurrentDaily copy;
    for (const TaskCurrentDaily& t : api.getCurrentTaskDaily())
      if (t.id == id) copy = t;
    return copy;
  }

  TempDir dir;
  PlayerWorld world{dir.path()};
  DataAPIController& api = *world.api;
};

TEST_F(StoredTasksTest, TheCappingFormHoldsTheGoalAndLightsTheDotForAnUnclaimedTask) {
  player_test::DataEvents events;
  api.AdvanceDailyTasks(DailyTaskType::CoinsEarned, 60, Advance::Capping);
  EXPECT_EQ(Task(5).curProgress, 60);
  EXPECT_EQ(events.tasksLit, 0);
  api.AdvanceDailyTasks(DailyTaskType::CoinsEarned, 60, Advance::Capping);
  EXPECT_EQ(Task(5).curProgress, 100);
  EXPECT_EQ(events.tasksLit, 1);
  api.AdvanceDailyTasks(DailyTaskType::CoinsEarned, 1, Advance::Capping);
  EXPECT_EQ(Task(5).curProgress, 100);
  EXPECT_EQ(events.tasksLit, 2) << "at its goal and unclaimed: the dot again";
  EXPECT_EQ(api.CountTask(), 1);
  api.ClaimTaskDaily(5);
  api.AdvanceDailyTasks(DailyTaskType::CoinsEarned, 5, Advance::Capping);
  EXPECT_EQ(events.tasksLit, 2) << "a claimed task lights nothing";
  EXPECT_EQ(api.CountTask(), 0);
  EXPECT_NE(world.Stored().find(R"("id":5,"name":"Earn 100 coins","goal":100,"curProgress":100,"type":4,)"
                                R"("isClaim":true)"),
            std::string::npos);
}

TEST_F(StoredTasksTest, ThePlainFormOnlyCutsBackAboveTheGoal) {
  player_test::DataEvents events;
  api.AdvanceDailyTasks(DailyTaskType::ItemsObtained, 3, Advance::Plain);
  EXPECT_EQ(Task(6).curProgress, 1);
  api.AdvanceDailyTasks(DailyTaskType::TargetBalls, 4, Advance::Plain);
  EXPECT_EQ(Task(1).curProgress, 4);
  EXPECT_EQ(events.tasksLit, 0);
  EXPECT_EQ(api.CountTask(), 1);
  EXPECT_NE(world.Stored().find(R"("curProgress":4)"), std::string::npos);
}

TEST_F(StoredTasksTest, TheProgressStepRunsWithNoBadgeHolder) {
  api.AdvanceDailyTasks(DailyTaskType::LevelsWon, 1, Advance::Capping);
  EXPECT_EQ(Task(3).curProgress, 1);
}

TEST_F(StoredTasksTest, TheTaskListHandedOutIsACopy) {
  std::vector<TaskCurrentDaily> tasks = api.getCurrentTaskDaily();
  tasks[0].curProgress = 1;
  tasks.pop_back();
  EXPECT_EQ(api.getCurrentTaskDaily().size(), 5u);
  EXPECT_EQ(api.getCurrentTaskDaily()[0].curProgress, 0);
  api.UpdateCurrentTaskDaily(tasks);
  EXPECT_EQ(api.getCurrentTaskDaily().size(), 4u);
  EXPECT_EQ(api.CountTask(), 1) << "progress equal to the goal counts";
}

TEST_F(StoredTasksTest, ClaimsAndClaimedIds) {
  const std::string before = world.Stored();
  api.ClaimTaskDaily(999);
  EXPECT_EQ(world.Stored(), before);
  api.UpdateTaskComplete(4);
  api.UpdateTaskComplete(4);
  api.UpdateTaskComplete(2);
  EXPECT_NE(world.Stored().find(R"("taskComplete":[4,2])"), std::string::npos);
}

TEST_F(StoredTasksTest, MilestoneProgressClimbsToOneHundredAndResetsAtZeroClosingTheChests) {
  for (int i = 0; i < 5; ++i) api.SetProgressDaily(20);
  EXPECT_EQ(api.GetProgressDaily(), 100);
  for (int chest : {1, 2, 3}) api.SetBoxDaily(chest, true);
  api.SetProgressDaily(20);
  EXPECT_EQ(api.GetProgressDaily(), 100);
  EXPECT_TRUE(api.GetBoxDaily(3)) << "capping does not reset the chests";

  api.SetProgressDaily(-40);
  EXPECT_EQ(api.GetProgressDaily(), 60);
  api.SetProgressDaily(-100);
  EXPECT_EQ(api.GetProgressDaily(), 0);
  for (int chest : {1, 2, 3}) EXPECT_FALSE(api.GetBoxDaily(chest));

  api.SetBoxDaily(2, true);
  api.SetProgressDaily(0);  // at 0: the chests close again
  EXPECT_FALSE(api.GetBoxDaily(2));
  api.SetProgressDaily(INT_MIN);
  EXPECT_EQ(api.GetProgressDaily(), 0);
  api.SetProgressDaily(INT_MAX);
  EXPECT_EQ(api.GetProgressDaily(), 100);
  EXPECT_NE(world.Stored().find(R"("claimBoxDaily":{"progress":100,"box":{"1":false,"2":false,"3":false}})"),
            std::string::npos);
}

TEST_F(StoredTasksTest, ChestsByNumber) {
  EXPECT_FALSE(api.GetBoxDaily(9));
  api.SetBoxDaily(4, true);
  EXPECT_TRUE(api.GetBoxDaily(4));
  EXPECT_NE(world.Stored().find(R"("box":{"1":false,"2":false,"3":false,"4":true})"), std::string::npos);
}

// ---------------------------------------------------------------- the calendar

struct DayCase {
  int level;
  int day;
  float r;
  int coins;
};

class CalendarAmountTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(CalendarAmountTest, IsComputedInSinglePrecisionAndRoundedHalfToEven) {
  TempDir dir;
  PlayerWorld world(dir.path());
  world.api->InitData();
  world.model->UpdateData(DataPath::CURRENTLEVEL, GetParam().level);
  world.random.values.assign(9, 0.0f);
  world.random.values[static_cast<std::size_t>(GetParam().day - 1)] = GetParam().r;
  world.api->SetupReward();
  EXPECT_EQ(world.api->GetReward("Day" + std::to_string(GetParam().day)), GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(
    Days, CalendarAmountTest,
    ::testing::Values(DayCase{0, 1, 0.0f, 30}, DayCase{0, 1, 1.0f, 60}, DayCase{0, 2, 0.3125f, 52},
                      DayCase{0, 2, 0.4375f, 58},
                      DayCase{0, 1, 0.05f, 31},  // 31.499998 in single precision; 31.5 and 32 in double
                      DayCase{0, 7, 0.25f, 112}, DayCase{0, 3, 0.75f, 88}, DayCase{100, 3, 0.5f, 1575},
                      DayCase{5, 6, 1.0f, 260}));

struct ChestCase {
  int level;
  float second;  // the extra draw of day 4, when one is made
  bool chest;
  int draws;
};

class CalendarChestTest : public ::testing::TestWithParam<ChestCase> {};

TEST_P(CalendarChestTest, DaySevenAlwaysAndDayFourByASecondDrawFromLevelIndexNineteen) {
  TempDir dir;
  PlayerWorld world(dir.path());
  world.api->InitData();
  world.model->UpdateData(DataPath::CURRENTLEVEL, GetParam().level);
  world.random.values = {0.0f, 0.0f, 0.0f, 0.0f, GetParam().second, 0.0f, 0.0f, 0.0f};
  world.random.valueDraws = 0;
  world.api->SetupReward();
  EXPECT_EQ(world.random.valueDraws, GetParam().draws);
  EXPECT_EQ(world.api->GetItemGift("Day4"), GetParam().chest);
  EXPECT_TRUE(world.api->GetItemGift("Day7"));
  for (int d : {1, 2, 3, 5, 6}) EXPECT_FALSE(world.api->GetItemGift("Day" + std::to_string(d)));
}

INSTANTIATE_TEST_SUITE_P(Levels, CalendarChestTest,
                         ::testing::Values(ChestCase{19, 0.75f, true, 8}, ChestCase{19, 0.5f, false, 8},
                                           ChestCase{40, 1.0f, true, 8}, ChestCase{18, 1.0f, false, 7},
                                           ChestCase{0, 1.0f, false, 7}));

TEST(CalendarTest, ADrawnCalendarIsAllUnclaimedAndSavedWithItsNewAmounts) {
  TempDir dir;
  PlayerWorld world(dir.path());
  world.api->InitData();
  world.api->SetDailyReward("Day2", true);
  EXPECT_TRUE(world.api->GetDailyReward("Day2"));
  world.random.values = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  world.api->SetupReward();
  for (int d = 1; d <= 7; ++d) {
    const std::string key = "Day" + std::to_string(d);
    EXPECT_FALSE(world.api->GetDailyReward(key));
    EXPECT_EQ(world.api->GetReward(key), 20 * (d + 2));
  }
  EXPECT_NE(world.Stored().find(R"("Day7":{"check":false,"reward":180,"item":true})"), std::string::npos);
  EXPECT_FALSE(world.api->GetDailyReward("Day8"));
  EXPECT_EQ(world.api->GetReward("Day8"), 0);
  world.api->SetDailyReward("Day8", true);
  EXPECT_EQ(world.Stored().find("Day8"), std::string::npos);
}

// ---------------------------------------------------------------- puzzle pieces

TableTexts TenPuzzles() {
  TableTexts texts;
  texts.puzzle = "id\tname\treward\tpuzzle\n";
  for (int i = 1; i <= 10; ++i) texts.puzzle += std::to_string(i) + "\tP" + std::to_string(i) + "\t100\t3\n";
  return texts;
}

TEST(PuzzlePieceTest, OnlyTheFirstSixUnfinishedPuzzlesCanTakeAPiece) {
  TempDir dir;
  PlayerWorld world(dir.path(), TenPuzzles());
  world.api->InitData();
  world.random.ints = {5, 1};
  engine::LogCapture capture;
  EXPECT_EQ(world.api->RandomPuzzle(), "P6");
  ASSERT_EQ(world.random.ranges.size(), 2u);
  EXPECT_EQ(world.random.ranges[0], (std::pair<int, int>{0, 6}));
  EXPECT_EQ(world.random.ranges[1], (std::pair<int, int>{0, 3})) << "among the three missing pieces";
  EXPECT_EQ(world.api->GetArchieve("P6")->pieces, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(capture.Contains("Collect Puzzle: P6"));
  EXPECT_NE(world.Stored().find(R"("P6":{"name":"P6","size":3,"fullCollect":false,"claimed":false,)"
                                R"("pieces":[false,true,false]})"),
            std::string::npos);
}

TEST(PuzzlePieceTest, TheLastMissingPieceCompletesThePuzzle) {
  TempDir dir;
  PlayerWorld world(dir.path());
  world.api->InitData();
  PuzzleArchive beach = *world.api->GetArchieve("Beach");
  beach.pieces = {true, false, true, true};
  world.api->UpdateArchieve("Beach", beach);
  world.random.ints = {0};
  EXPECT_EQ(world.api->RandomPuzzle(), "Beach");
  EXPECT_EQ(world.random.ranges.size(), 1u) << "no piece draw for the last one";
  EXPECT_EQ(world.api->GetArchieve("Beach")->pieces, (std::vector<bool>{true, true, true, true}));
  EXPECT_TRUE(world.api->GetArchieve("Beach")->fullCollect);
  EXPECT_EQ(world.api->CountFullCollect(), 1);
  PuzzleArchive claimed = *world.api->GetArchieve("Beach");
  claimed.claimed = true;
  world.api->UpdateArchieve("Beach", claimed);
  EXPECT_EQ(world.api->CountFullCollect(), 0);
}

TEST(PuzzlePieceTest, WithEveryPuzzleCompleteNothingIsGrantedOrWritten) {
  TempDir dir;
  PlayerWorld world(dir.path());
  world.api->InitData();
  for (const char* name : {"Beach", "Castle"}) {
    PuzzleArchive record = *world.api->GetArchieve(name);
    record.pieces.assign(record.pieces.size(), true);
    record.fullCollect = true;
    world.api->UpdateArchieve(name, record);
  }
  const std::string before = world.Stored();
  engine::LogCapture capture;
  EXPECT_EQ(world.api->RandomPuzzle(), std::nullopt);
  EXPECT_EQ(world.Stored(), before);
  EXPECT_FALSE(capture.Contains("Collect Puzzle"));
}

TEST(PuzzlePieceTest, RecordsWithNoPieceLeftToFindArePassedOver) {
  TempDir dir;
  PlayerWorld world(dir.path());
  world.api->InitData();
  PuzzleArchive odd = *world.api->GetArchieve("Beach");
  odd.pieces.assign(4, true);  // every piece found, yet not marked complete
  world.api->UpdateArchieve("Beach", odd);
  world.api->UpdateArchieve("", PuzzleArchive{"Empty", 0, false, false, {}});
  world.random.ints = {0, 0};
  EXPECT_EQ(world.api->RandomPuzzle(), "Castle");
  EXPECT_EQ(world.random.ranges[0], (std::pair<int, int>{0, 1}));
  EXPECT_EQ(world.api->RandomPuzzle(), "Castle");
  EXPECT_TRUE(world.api->GetArchieve("Castle")->fullCollect);
  EXPECT_EQ(world.api->RandomPuzzle(), std::nullopt);
}

TEST(PuzzlePieceTest, UniformDrawsFillEveryPuzzleOnePieceAtATime) {
  TempDir dir;
  PlayerWorld world(dir.path(), TenPuzzles());
  world.api->InitData();
  world.api->SetRandom(nullptr);
  engine::Random seeded(1234);
  engine::Random::ScopedShared guard(seeded);
  int grants = 0;
  while (world.api->RandomPuzzle()) ASSERT_LE(++grants, 30);
  EXPECT_EQ(grants, 30);
  EXPECT_EQ(world.api->CountFullCollect(), 10);
}

}  // namespace
