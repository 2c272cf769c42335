/*
 * Runs the daily tasks, milestone chests, calendar and puzzle pieces through DataAPIController and
 * checks both what the getters return and what the stored document then holds. Each test builds a
 * PlayerWorld on its own temp folder and calls InitData before anything else. Changes go through
 * the controller or the model, whose updates fire path triggers; UpdateCounter counts those and
 * DataEvents records the task dot. Random results are fixed by scripted values or by a seeded
 * shared generator, so names, amounts and the number of writes can be compared exactly.
 */
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "gamedata/player/DataTrigger.h"
#include "gamedata/player/RuleRandom.h"
#include "gamedata/rules/PuzzlePieceRules.h"
#include "support/DataEvents.h"
#include "support/PlayerWorld.h"
#include "support/TaskLists.h"

using player_test::Ids;
using player_test::PlayerWorld;
using player_test::TableTexts;
using player_test::TempDir;
using Advance = DataAPIController::TaskAdvance;

namespace {

// Counts the document updates of one path (each update saves the document) while alive.
class UpdateCounter {
 public:
  // The callback holds this, so the object must stay where it is and is not copyable. A count
  // covers only updates made after construction, which is why tests create it after their setup
  // writes.
  explicit UpdateCounter(std::string_view path) : path_(path) {
    id_ = DataTrigger::RegisterValuachange(path_, [this](const std::any&) { ++count; });
  }
  ~UpdateCounter() { DataTrigger::UnRegisterValuachange(path_, id_); }
  UpdateCounter(const UpdateCounter&) = delete;
  UpdateCounter& operator=(const UpdateCounter&) = delete;

  int count = 0;

 private:
  // Kept as an owned string because the constructor only gets a view, and the destructor needs the
  // same path to unregister.
  std::string path_;
  int id_ = 0;
};

// ---------------------------------------------------------------- the task draw and picker

TEST(TaskDrawApiTest, TheStoredClaimedIdsAreLeftOutUnlessTheListIsNewAndNothingIsStored) {
  TempDir dir;
  PlayerWorld world(dir.path());
  world.api->InitData();
  world.api->UpdateTaskComplete(3);  // kind 2's only row
  world.api->UpdateTaskComplete(1);  // kind 1's first row
  const std::string before = world.Stored();
  // With false, claimed row 3 takes kind 2 out altogether, while kind 1 falls back to its other
  // row, 2, so four tasks are left. With true the claimed ids are ignored and five come back.
  // Neither call changes the stored document.
  EXPECT_EQ(Ids(world.api->LoadDailyTask(1, false)), (std::vector<int>{2, 5, 6, 4}));
  EXPECT_EQ(Ids(world.api->LoadDailyTask(1, true)), (std::vector<int>{3, 5, 6, 1, 4}));
  EXPECT_EQ(world.Stored(), before);
}

TEST(TaskDrawApiTest, GetNewTaskReadsTheStoredClaimedIdsAndTaskList) {
  TempDir dir;
  PlayerWorld world(dir.path());
  world.api->InitData();
  // Claimed rows 2 (kind 1) and 4 (kind 3): kinds 2, 4, 5 and 6 weigh 0.
  world.api->UpdateTaskComplete(2);
  world.api->UpdateTaskComplete(4);
  std::vector<TaskCurrentDaily> result;
  world.api->GetNewTask(2, result);
  // Kind 2's row is in the stored list already: nothing left of it, so the pick stops there.
  EXPECT_TRUE(result.empty());
  // Emptying the stored list frees rows 3, 5 and 6, but rows 2 and 4 stay out because the claimed
  // ids are kept apart from the list.
  world.api->UpdateCurrentTaskDaily({});
  world.api->GetNewTask(3, result);
  EXPECT_EQ(Ids(result), (std::vector<int>{3, 5, 6}));
}

// ---------------------------------------------------------------- stored tasks and chests

class StoredTasksTest : public ::testing::Test {
 protected:
  StoredTasksTest() { api.InitData(); }
  // Returns a static copy because the list handed out is itself a temporary copy, and a reference
  // into it would dangle after the call. The next call overwrites the result, so do not hold two
  // at once. The id must be in the list: otherwise the task found last, or a default one, comes
  // back.
  const TaskCurrentDaily& Task(int id) {
    static TaskCurrentDaily copy;
    for (const TaskCurrentDaily& t : api.getCurrentTaskDaily())
      if (t.id == id) copy = t;
    return copy;
  }

  TempDir dir;
  PlayerWorld world{dir.path()};
  // The order of these members matters: the folder must exist before the world opens it, and the
  // world before its api is bound.
  DataAPIController& api = *world.api;
};

TEST_F(StoredTasksTest, TheCappingFormIsStoredAndLightsTheDotAfterTheSave) {
  player_test::DataEvents events;
  api.AdvanceDailyTasks(DailyTaskType::CoinsEarned, 60, Advance::Capping);
  EXPECT_EQ(Task(5).curProgress, 60);
  EXPECT_EQ(events.tasksLit, 0);
  // 60 + 60 would be 120, so the step stops at the goal of 100 and lights the dot for the first
  // time.
  api.AdvanceDailyTasks(DailyTaskType::CoinsEarned, 60, Advance::Capping);
  EXPECT_EQ(Task(5).curProgress, 100);
  ASSERT_EQ(events.tasksLit, 1);
  // documentAtTask holds the stored text as it stood when the event fired, so finding 100 in it
  // proves the order of save and event.
  EXPECT_NE(events.documentAtTask[0].find(R"("id":5,"name":"Earn 100 coins","goal":100,"curProgress":100,)"),
            std::string::npos)
      << "saved before the dot";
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

TEST_F(StoredTasksTest, TheListIsStoredOncePerTaskInItWhateverItsKind) {
  player_test::DataEvents events;
  UpdateCounter updates(DataPath::CURRENT_TASK_LIST);
  api.AdvanceDailyTasks(DailyTaskType::LevelsWon, 1, Advance::Capping);
  // Only one task is of this kind, yet the path is updated five times, once for each task in the
  // list. Code listening on this path must expect the repeats.
  EXPECT_EQ(updates.count, 5);
  EXPECT_EQ(events.tasksLit, 1);
  // The function form gives a step for each kind and nullopt for kinds to leave alone. Task 3
  // already stands at its goal of 1, so its step to 2 is cut back, while task 1 goes from 0 to 1.
  api.AdvanceDailyTasks([](int kind) { return kind <= 2 ? std::optional<int>(1) : std::nullopt; },
                        Advance::Plain);
  EXPECT_EQ(updates.count, 10);
  EXPECT_EQ(Task(1).curProgress, 1);
  EXPECT_EQ(Task(3).curProgress, 1);
  EXPECT_EQ(Task(5).curProgress, 0);
  api.UpdateCurrentTaskDaily({});
  // Reset so that the store of the empty list just above is not counted.
  updates.count = 0;
  api.AdvanceDailyTasks(DailyTaskType::LevelsWon, 1, Advance::Capping);
  EXPECT_EQ(updates.count, 0) << "an empty list is not stored";
}

TEST_F(StoredTasksTest, ThePlainFormOnlyCutsBackAboveTheGoal) {
  player_test::DataEvents events;
  api.AdvanceDailyTasks(DailyTaskType::ItemsObtained, 3, Advance::Plain);
  EXPECT_EQ(Task(6).curProgress, 1);
  api.AdvanceDailyTasks(DailyTaskType::TargetBalls, 4, Advance::Plain);
  EXPECT_EQ(Task(1).curProgress, 4);
  // The plain form lights no dot even though a task has reached its goal; CountTask still reports
  // it.
  EXPECT_EQ(events.tasksLit, 0);
  EXPECT_EQ(api.CountTask(), 1);
  EXPECT_NE(world.Stored().find(R"("curProgress":4)"), std::string::npos);
}

TEST_F(StoredTasksTest, TheProgressStepRunsWithNoBadgeHolder) {
  // No DataEvents is created here, so the step has to finish without the test listening for the
  // dot.
  api.AdvanceDailyTasks(DailyTaskType::LevelsWon, 1, Advance::Capping);
  EXPECT_EQ(Task(3).curProgress, 1);
}

TEST_F(StoredTasksTest, TheTaskListHandedOutIsACopy) {
  std::vector<TaskCurrentDaily> tasks = api.getCurrentTaskDaily();
  tasks[0].curProgress = 1;
  tasks.pop_back();
  EXPECT_EQ(api.getCurrentTaskDaily().size(), 5u);
  EXPECT_EQ(api.getCurrentTaskDaily()[0].curProgress, 0);
  // Edits to the copy take effect only when the whole list is handed back, and this replaces the
  // stored list, dropping the popped task.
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
  // A repeated id is stored once, and the ids keep the order in which they were claimed rather
  // than being sorted.
  EXPECT_NE(world.Stored().find(R"("taskComplete":[4,2])"), std::string::npos);
}

TEST_F(StoredTasksTest, MilestoneProgressIsStoredWithTheChestsItCloses) {
  // SetProgressDaily adds its argument to the stored progress: five calls of 20 make 100, and -100
  // below brings it back to 0.
  for (int i = 0; i < 5; ++i) api.SetProgressDaily(20);
  EXPECT_EQ(api.GetProgressDaily(), 100);
  for (int chest : {1, 2, 3}) api.SetBoxDaily(chest, true);
  UpdateCounter updates(DataPath::PROGRESS_DAILY);
  api.SetProgressDaily(-100);
  // The new progress and the three closed chests reach this path in a single update, so a listener
  // does not see one without the other.
  EXPECT_EQ(updates.count, 1);
  EXPECT_EQ(api.GetProgressDaily(), 0);
  for (int chest : {1, 2, 3}) EXPECT_FALSE(api.GetBoxDaily(chest));
  EXPECT_NE(world.Stored().find(R"("claimBoxDaily":{"progress":0,"box":{"1":false,"2":false,"3":false}})"),
            std::string::npos);
}

TEST_F(StoredTasksTest, ChestsByNumber) {
  EXPECT_FALSE(api.GetBoxDaily(9));
  // Reading an unknown chest gives false, but setting one adds it to the stored map.
  api.SetBoxDaily(4, true);
  EXPECT_TRUE(api.GetBoxDaily(4));
  EXPECT_NE(world.Stored().find(R"("box":{"1":false,"2":false,"3":false,"4":true})"), std::string::npos);
}

// ---------------------------------------------------------------- the calendar

TEST(CalendarApiTest, SetupRewardDrawsForTheStoredLevelAndSavesEachDay) {
  TempDir dir;
  PlayerWorld world(dir.path());
  world.api->InitData();
  world.model->UpdateData(DataPath::CURRENTLEVEL, 19);
  // The fifth value, 1.0, is day 4's chest draw; the others are coin draws. At 0.5 and level 19,
  // Day1 gets 10 * (19 + 1 + 2) * 1.5 = 330, Day4 375 and Day7 420.
  world.random.values = {0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f, 0.5f};
  // Cleared so that only the draws of SetupReward are counted, not those made during InitData.
  world.random.valueDraws = 0;
  UpdateCounter updates(DataPath::DAILY_REWARD);
  world.api->SetupReward();
  EXPECT_EQ(updates.count, 7);
  EXPECT_EQ(world.random.valueDraws, 8);
  EXPECT_EQ(world.api->GetReward("Day1"), 330);
  EXPECT_EQ(world.api->GetReward("Day7"), 420);
  EXPECT_TRUE(world.api->GetItemGift("Day4")) << "the second draw of day 4";
  EXPECT_NE(world.Stored().find(R"("Day4":{"check":false,"reward":375,"item":true})"), std::string::npos);
}

TEST(CalendarApiTest, ADrawnCalendarIsAllUnclaimedAndSavedWithItsNewAmounts) {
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
  // Unlike a chest number, an unknown day key is not added: the write is dropped and the document
  // does not gain it.
  world.api->SetDailyReward("Day8", true);
  EXPECT_EQ(world.Stored().find("Day8"), std::string::npos);
}

// ---------------------------------------------------------------- puzzle pieces

TableTexts TenPuzzles() {
  TableTexts texts;
  texts.puzzle = "id\tname\treward\tpuzzle\n";
  // Every puzzle has three pieces, so there are 30 to grant and a test of a few grants cannot run
  // out.
  for (int i = 1; i <= 10; ++i) texts.puzzle += std::to_string(i) + "\tP" + std::to_string(i) + "\t100\t3\n";
  return texts;
}

TEST(PuzzlePieceApiTest, AGrantedPieceIsStoredUnderItsNameAndLogged) {
  TempDir dir;
  PlayerWorld world(dir.path(), TenPuzzles());
  world.api->InitData();
  // The first number picks the puzzle by zero-based index, so 5 gives P6, and the second picks the
  // piece, so 1 sets the middle one of three.
  world.random.ints = {5, 1};
  engine::LogCapture capture;
  UpdateCounter updates(DataPath::PUZZLE_QUEST);
  EXPECT_EQ(world.api->RandomPuzzle(), "P6");
  EXPECT_EQ(updates.count, 1);
  EXPECT_EQ(world.api->GetArchieve("P6")->pieces, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(capture.Contains("Collect Puzzle: P6"));
  EXPECT_NE(world.Stored().find(R"("P6":{"name":"P6","size":3,"fullCollect":false,"claimed":false,)"
                                R"("pieces":[false,true,false]})"),
            std::string::npos);
}

TEST(PuzzlePieceApiTest, ACompletedPuzzleIsStoredAndCountedUntilClaimed) {
  TempDir dir;
  PlayerWorld world(dir.path());
  world.api->InitData();
  PuzzleArchive beach = *world.api->GetArchieve("Beach");
  // Only the piece at index 1 is missing, so the next grant to Beach completes it and must set
  // fullCollect too.
  beach.pieces = {true, false, true, true};
  world.api->UpdateArchieve("Beach", beach);
  world.random.ints = {0};
  EXPECT_EQ(world.api->RandomPuzzle(), "Beach");
  EXPECT_EQ(world.api->GetArchieve("Beach")->pieces, (std::vector<bool>{true, true, true, true}));
  EXPECT_TRUE(world.api->GetArchieve("Beach")->fullCollect);
  EXPECT_NE(world.Stored().find(R"("Beach":{"name":"Beach","size":4,"fullCollect":true,)"),
            std::string::npos);
  EXPECT_EQ(world.api->CountFullCollect(), 1);
  PuzzleArchive claimed = *world.api->GetArchieve("Beach");
  // Claiming leaves the puzzle complete but takes it out of the count, which covers only complete
  // puzzles still to be claimed.
  claimed.claimed = true;
  world.api->UpdateArchieve("Beach", claimed);
  EXPECT_EQ(world.api->CountFullCollect(), 0);
}

TEST(PuzzlePieceApiTest, WithEveryPuzzleCompleteNothingIsGrantedOrWritten) {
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
  UpdateCounter updates(DataPath::PUZZLE_QUEST);
  // nullopt is the normal answer when no piece is left, so callers must test it before using a
  // name.
  EXPECT_EQ(world.api->RandomPuzzle(), std::nullopt);
  EXPECT_EQ(updates.count, 0);
  EXPECT_EQ(world.Stored(), before);
  EXPECT_FALSE(capture.Contains("Collect Puzzle"));
}

TEST(PuzzlePieceApiTest, WithNoSourceSetTheEnginesSharedRandomDraws) {
  TempDir dir;
  PlayerWorld world(dir.path(), TenPuzzles());
  world.api->InitData();
  world.api->SetRandom(nullptr);
  using Collection = PuzzlePieceRules::Collection;
  // A copy of the collection taken before any grant; the rules are replayed on it to get the
  // expected result without touching the stored one.
  Collection expected = *world.model->ReadData<Collection>(DataPath::PUZZLE_QUEST);
  std::vector<std::string> expectedNames;
  {
    // The inner scope ends this guard before the second generator is installed, so both runs start
    // from seed 1234 afresh.
    engine::Random seeded(1234);
    engine::Random::ScopedShared guard(seeded);
    RuleRandom shared;
    for (int i = 0; i < 8; ++i) {
      PuzzleArchive record = *PuzzlePieceRules(shared).GrantPiece(expected);
      expectedNames.push_back(record.name);
      // Each granted record is put back, because the next draw depends on which pieces are still
      // missing.
      expected[record.name] = record;
    }
  }
  engine::Random seeded(1234);
  engine::Random::ScopedShared guard(seeded);
  std::vector<std::string> names;
  // value_or turns a failed grant into an empty name, which shows up as a mismatch instead of an
  // exception. The names match only if the controller draws the same numbers in the same order as
  // the rules did.
  for (int i = 0; i < 8; ++i) names.push_back(world.api->RandomPuzzle().value_or(""));
  EXPECT_EQ(names, expectedNames);
  for (const auto& [name, record] : expected)
    EXPECT_EQ(world.api->GetArchieve(name)->pieces, record.pieces) << name;
}

}  // namespace
