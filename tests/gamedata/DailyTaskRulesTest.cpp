/*
 * Drives the daily task rules with small hand-written tables, with no engine and no save file.
 * Tab-separated lines become rows in TaskTables, rules() builds a DailyTaskRules from them, and
 * the tests compare the chosen tasks as lists of row ids or kinds. The progress, claim and
 * milestone functions are static and change the task or chest record handed to them, so their
 * tests build such records directly. Where a rule depends on a number, the expected list follows
 * from weights that can be worked out by hand from the table lines.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gamedata/player/ClaimBoxDaily.h"
#include "gamedata/rules/DailyTaskRules.h"
#include "gamedata/tables/DailyTaskConfig.h"
#include "gamedata/tables/TaskTypeConfig.h"
#include "support/DesignTexts.h"
#include "support/TaskLists.h"

using player_test::Ids;
using player_test::Kinds;
using player_test::RowsOf;
using player_test::TableTexts;

namespace {

const std::string kKindHeader = "id\ttype\tscore\tminLevel\tduplicate\n";
const std::string kTaskHeader = "id\tname\tinput\tclaim\ttype\n";

// The two task tables as rows: the default texts (rows 1 and 2 of kind 1, then one row each of kinds 2
// to 6; kind 3 scores 2, kind 6 comes from level 3), or the given kind and task lines.
struct TaskTables {
  TaskTables()
      : kinds(RowsOf<TaskTypeConfig>(TableTexts{}.taskType)),
        rows(RowsOf<DailyTaskConfig>(TableTexts{}.dailyTask)) {}
  TaskTables(const std::string& kindLines, const std::string& taskLines)
      : kinds(RowsOf<TaskTypeConfig>(kKindHeader + kindLines)),
        rows(RowsOf<DailyTaskConfig>(kTaskHeader + taskLines)) {}

  // Each call builds a new rules object, so a test that chooses twice starts the second choice
  // without anything the first object held.
  DailyTaskRules rules() const { return DailyTaskRules(kinds, rows); }

  std::vector<TaskTypeConfigRecord> kinds;
  std::vector<DailyTaskConfigRecord> rows;
};

TaskCurrentDaily Task(int id, int progress, int goal, bool claimed = false) {
  TaskCurrentDaily task;
  task.id = id;
  task.curProgress = progress;
  task.goal = goal;
  task.isClaim = claimed;
  return task;
}

// ---------------------------------------------------------------- choosing the day's tasks

TEST(ChooseTasksTest, FiveKindsComeInScoreOrderWithTiesInTableOrder) {
  // Each kind has one row, so the weights are the plain scores 5, 1, 3, 1, 2. Kinds 2 and 4 tie at
  // 1 and keep their table order, then come 5, 3 and 1. Row ids start at 11 so that an id cannot
  // be mistaken for a kind.
  TaskTables tables("1\ta\t5\t0\tNo\n2\tb\t1\t0\tNo\n3\tc\t3\t0\tNo\n4\td\t1\t0\tNo\n5\te\t2\t0\tNo\n",
                    "11\tA\t1\t1\t1\n12\tB\t2\t1\t2\n13\tC\t3\t1\t3\n14\tD\t4\t1\t4\n15\tE\t5\t1\t5\n");
  std::vector<TaskCurrentDaily> tasks = tables.rules().ChooseTasks(1, {});
  EXPECT_EQ(Kinds(tasks), (std::vector<int>{2, 4, 5, 3, 1})) << "2nd, 4th, 5th, 3rd, 1st of the table";
  // Row 12 heads the list: its input cell 2 becomes the goal, and the task starts at progress 0
  // and unclaimed.
  const TaskCurrentDaily& first = tasks[0];
  EXPECT_EQ(first.id, 12);
  EXPECT_EQ(first.name, "B");
  EXPECT_EQ(first.goal, 2);
  EXPECT_EQ(first.curProgress, 0);
  EXPECT_FALSE(first.isClaim);
}

TEST(ChooseTasksTest, SixKindsGiveTheFiveLowestScoredOnly) {
  // The scores are 6, 1, 5, 2, 4, 3, so ascending order is kinds 2, 4, 6, 5, 3, 1. The list stops
  // at five, and kind 1 with score 6 drops out.
  TaskTables tables(
      "1\ta\t6\t0\tNo\n2\tb\t1\t0\tNo\n3\tc\t5\t0\tNo\n4\td\t2\t0\tNo\n5\te\t4\t0\tNo\n6\tf\t3\t0\tNo\n",
      "11\tA\t1\t1\t1\n12\tB\t1\t1\t2\n13\tC\t1\t1\t3\n14\tD\t1\t1\t4\n15\tE\t1\t1\t5\n16\tF\t1\t1\t6\n");
  EXPECT_EQ(Kinds(tables.rules().ChooseTasks(0, {})), (std::vector<int>{2, 4, 6, 5, 3}));
}

// Kind 1 (score 2, three open rows) weighs 6; kind 3 has no row and is passed over; kind 7 is outside the
// weighted kinds and keeps its score although it has two rows.
TaskTables WeightTables() {
  return TaskTables(
      "1\ta\t2\t0\tNo\n2\tb\t3\t0\tNo\n3\tc\t4\t0\tNo\n4\td\t5\t0\tNo\n5\te\t1\t0\tNo\n7\tg\t4\t0\tNo\n",
      "1\tA1\t1\t1\t1\n2\tA2\t1\t1\t1\n3\tA3\t1\t1\t1\n4\tB\t1\t1\t2\n5\tD\t1\t1\t4\n6\tE\t1\t1\t5\n"
      "7\tG1\t1\t1\t7\n8\tG2\t1\t1\t7\n");
}

TEST(ChooseTasksTest, ScoresAreMultipliedByOpenRowsOfTheSixKindsOnly) {
  TaskTables tables = WeightTables();
  std::vector<TaskCurrentDaily> tasks = tables.rules().ChooseTasks(0, {});
  // The weights are 1 for kind 5, 3 for kind 2, 4 for kind 7, 5 for kind 4 and 2 x 3 = 6 for kind
  // 1. Were kind 7 multiplied by its two rows, it would weigh 8 and come last.
  EXPECT_EQ(Kinds(tasks), (std::vector<int>{5, 2, 7, 4, 1}));
  // Each kind gives its first open row, so kind 7 yields row 7 and kind 1 yields row 1.
  EXPECT_EQ(Ids(tasks), (std::vector<int>{6, 4, 7, 5, 1}));
}

TEST(ChooseTasksTest, TheChoiceLeavesTheTableRowsAsTheyWere) {
  TaskTables tables = WeightTables();
  std::vector<TaskCurrentDaily> first = tables.rules().ChooseTasks(0, {});
  std::vector<TaskCurrentDaily> second = tables.rules().ChooseTasks(0, {});
  EXPECT_EQ(Ids(second), Ids(first));
  // The multiplied score must stay inside the choice. Written back to the row, kind 1 would hold 6
  // after one choice and be multiplied again to 18 by the next, shifting the order from day to
  // day.
  EXPECT_EQ(tables.kinds[0].Score(), 2);
}

TEST(ChooseTasksTest, FewerThanFiveKindsGiveTheLowestScoredASecondTask) {
  // Each kind has two open rows and so weighs 2, which leaves table order. At level 5 the first
  // round takes rows 1, 3, 5, 7 and the second round adds row 2. At level 4 kind 4 is closed, so
  // rows 1, 3, 5 are followed by 2 and 4.
  TaskTables tables("1\ta\t1\t0\tNo\n2\tb\t1\t0\tNo\n3\tc\t1\t0\tNo\n4\td\t1\t5\tNo\n",
                    "1\tA1\t1\t1\t1\n2\tA2\t1\t1\t1\n3\tB1\t1\t1\t2\n4\tB2\t1\t1\t2\n"
                    "5\tC1\t1\t1\t3\n6\tC2\t1\t1\t3\n7\tD1\t1\t1\t4\n8\tD2\t1\t1\t4\n");
  EXPECT_EQ(Ids(tables.rules().ChooseTasks(5, {})), (std::vector<int>{1, 3, 5, 7, 2})) << "four kinds";
  EXPECT_EQ(Ids(tables.rules().ChooseTasks(4, {})), (std::vector<int>{1, 3, 5, 2, 4})) << "three kinds";
}

TEST(ChooseTasksTest, WithTwoKindsRoundsGoOnWhileRowsLast) {
  // Kind 2 runs out after the first round and kind 1 fills the later ones alone. The four rows are
  // then used up, so the list ends at four tasks instead of five.
  TaskTables tables("1\ta\t1\t0\tNo\n2\tb\t1\t0\tNo\n",
                    "1\tA1\t1\t1\t1\n2\tA2\t1\t1\t1\n3\tA3\t1\t1\t1\n4\tB1\t1\t1\t2\n");
  // Kind 1 weighs 3 with its three rows, so kind 2 comes first.
  EXPECT_EQ(Ids(tables.rules().ChooseTasks(0, {})), (std::vector<int>{4, 1, 2, 3}));
}

TEST(ChooseTasksTest, NoQualifyingKindGivesNoTask) {
  TaskTables tables("1\ta\t1\t7\tNo\n", "1\tA1\t1\t1\t1\n");
  EXPECT_TRUE(tables.rules().ChooseTasks(6, {}).empty());
  EXPECT_EQ(tables.rules().ChooseTasks(7, {}).size(), 1u) << "from the minimum level on";
}

TEST(ChooseTasksTest, ClaimedRowsAreLeftOutAndWeighNothing) {
  TaskTables tables;
  // Row 3 is kind 2's only row, row 1 kind 1's first: kind 2 is left without a task.
  EXPECT_EQ(Ids(tables.rules().ChooseTasks(1, {3, 1})), (std::vector<int>{2, 5, 6, 4}));
  // With nothing claimed kind 1 has two open rows and weighs 2, level with kind 3, so it falls
  // behind kinds 2, 4 and 5. In the call above, the claim on row 1 left it weighing 1, which put
  // its row 2 first.
  EXPECT_EQ(Ids(tables.rules().ChooseTasks(1, {})), (std::vector<int>{3, 5, 6, 1, 4}));
  EXPECT_EQ(Kinds(tables.rules().ChooseTasks(3, {})).size(), 5u) << "kind 6 from level 3 on";
}

// ---------------------------------------------------------------- the least-claimed picker

// With the defaults, claimed rows 2 (kind 1, score 1) and 4 (kind 3, score 2) weigh kinds 1 and 3; the
// others weigh 0 and come first, in id order.
TEST(LeastClaimedTest, PicksByWeightThenIdSkippingKindsAlreadyInTheResult) {
  TaskTables tables;
  std::vector<TaskCurrentDaily> result;
  tables.rules().AppendLeastClaimed(3, {2, 4}, {}, result);
  EXPECT_EQ(Ids(result), (std::vector<int>{3, 5, 6}));
  // The same vector goes in again, so the three tasks from the first call stay in front and their
  // kinds are passed over. No level is given to this picker, so kind 6 is offered although
  // ChooseTasks holds it back below level 3.
  tables.rules().AppendLeastClaimed(6, {2, 4}, {}, result);
  EXPECT_EQ(Ids(result), (std::vector<int>{3, 5, 6, 7, 1}))
      << "kind 6, then kind 1's unclaimed row; kind 3's only row is claimed, so the pick stops there";
  EXPECT_EQ(Kinds(result), (std::vector<int>{2, 4, 5, 6, 1}));
  EXPECT_EQ(result[4].goal, 10);
  EXPECT_EQ(result[4].curProgress, 0);
}

TEST(LeastClaimedTest, RowsInTheCurrentListAreLeftOut) {
  TaskTables tables;
  std::vector<TaskCurrentDaily> current{Task(3, 0, 1)};
  std::vector<TaskCurrentDaily> result;
  // Kind 2 weighs 0 and has the lowest id, so it is picked first, but its only row is in the
  // current list. The pick ends there and does not move on to kind 4, whose row 5 is still open.
  tables.rules().AppendLeastClaimed(2, {2, 4}, current, result);
  EXPECT_TRUE(result.empty()) << "kind 2's row is listed already: nothing left of it";
}

TEST(LeastClaimedTest, AtLeastOneTaskIsAsked) {
  TaskTables tables;
  // Counts of 0 and -3 act like 1. With nothing claimed the weights are all 0, so the lowest kind
  // id wins and gives row 1.
  for (int count : {0, 1, -3}) {
    std::vector<TaskCurrentDaily> result;
    tables.rules().AppendLeastClaimed(count, {}, {}, result);
    EXPECT_EQ(Ids(result), std::vector<int>{1}) << count;
  }
}

// ---------------------------------------------------------------- the progress step

struct StepCase {
  int progress;
  int goal;
  bool claimed;
  int amount;
  int capped;  // progress after the capping form
  bool lit;    // the capping form lights the task dot
  int plain;   // progress after the plain form
};

class ProgressStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(ProgressStepTest, CappingHoldsTheGoalAndLightsForAnUnclaimedTaskPlainOnlyCutsBack) {
  const StepCase& c = GetParam();
  // Both forms change the task in place, so each gets its own copy of the same starting state.
  TaskCurrentDaily capping = Task(1, c.progress, c.goal, c.claimed);
  EXPECT_EQ(DailyTaskRules::AdvanceCapping(capping, c.amount), c.lit);
  EXPECT_EQ(capping.curProgress, c.capped);
  TaskCurrentDaily plain = Task(1, c.progress, c.goal, c.claimed);
  DailyTaskRules::AdvancePlain(plain, c.amount);
  EXPECT_EQ(plain.curProgress, c.plain);
  EXPECT_EQ(plain.isClaim, c.claimed);
}

// For 60 of 100 advanced by 60, the sum 120 is cut to 100 in both forms. In the last case INT_MAX
// - 1 plus 5 does not fit an int, and the result must still be the goal and not a wrapped negative
// number.
INSTANTIATE_TEST_SUITE_P(
    Steps, ProgressStepTest,
    ::testing::Values(StepCase{0, 100, false, 60, 60, false, 60},
                      StepCase{60, 100, false, 60, 100, true, 100},
                      StepCase{9, 10, false, 1, 10, true, 10},       // reaching the goal exactly
                      StepCase{100, 100, false, 1, 100, true, 100},  // at its goal: the dot again
                      StepCase{100, 100, true, 5, 100, false, 100},  // claimed: capped, lights nothing
                      StepCase{0, 1, false, 3, 1, true, 1}, StepCase{0, 10, false, 4, 4, false, 4},
                      StepCase{INT_MAX - 1, INT_MAX, false, 5, INT_MAX, true, INT_MAX}));  // held in 32 bits

// ---------------------------------------------------------------- claims and the milestone bar

TEST(TaskListTest, CountsTasksAtTheirGoalUnclaimedAndClaimsEveryTaskOfAnId) {
  // The four tasks are at their goal and open, short of it, at it but claimed, and at it and open,
  // so two count. Id 2 appears twice on purpose.
  std::vector<TaskCurrentDaily> tasks{Task(1, 10, 10), Task(2, 3, 10), Task(3, 1, 1, true), Task(2, 5, 5)};
  EXPECT_EQ(DailyTaskRules::CountReached(tasks), 2) << "progress equal to the goal counts";
  // Claim goes by id alone: it also marks the id 2 task that stands at 3 of 10. Only the first
  // task is then left to count.
  DailyTaskRules::Claim(tasks, 2);
  EXPECT_TRUE(tasks[1].isClaim);
  EXPECT_TRUE(tasks[3].isClaim);
  EXPECT_FALSE(tasks[0].isClaim);
  EXPECT_EQ(DailyTaskRules::CountReached(tasks), 1);
  std::vector<TaskCurrentDaily> before = tasks;
  DailyTaskRules::Claim(tasks, 999);
  for (std::size_t i = 0; i < tasks.size(); ++i) EXPECT_EQ(tasks[i].isClaim, before[i].isClaim) << i;
}

TEST(TaskListTest, AClaimedIdIsKeptOnce) {
  std::vector<int> claimed;
  DailyTaskRules::AddClaimedId(claimed, 4);
  DailyTaskRules::AddClaimedId(claimed, 4);
  DailyTaskRules::AddClaimedId(claimed, 2);
  // The list keeps the order in which ids were first claimed and is not sorted.
  EXPECT_EQ(claimed, (std::vector<int>{4, 2}));
}

struct MilestoneCase {
  int progress;
  int amount;
  int expected;
  // True for exactly the cases that end at 0, including a step of 0 from 0.
  bool chestsClose;
};

class MilestoneTest : public ::testing::TestWithParam<MilestoneCase> {};

TEST_P(MilestoneTest, ClimbsToOneHundredAndResetsAtZeroClosingTheChests) {
  const MilestoneCase& c = GetParam();
  ClaimBoxDaily chests;
  chests.progress = c.progress;
  // The chests start open so that a reset can be seen. Key "4" stands for an entry beyond the
  // three that a reset closes.
  for (const char* chest : {"1", "2", "3", "4"}) chests.box[chest] = true;
  DailyTaskRules::AddMilestone(chests, c.amount);
  EXPECT_EQ(chests.progress, c.expected);
  for (const char* chest : {"1", "2", "3"}) EXPECT_EQ(chests.box[chest], !c.chestsClose) << chest;
  EXPECT_TRUE(chests.box["4"]) << "only the three chests close";
}

// Amounts of INT_MIN and INT_MAX check the limits: 100 + INT_MAX does not fit an int but must give
// 100, and 0 + INT_MIN must give 0. From 80, a step of 20 lands exactly on 100.
INSTANTIATE_TEST_SUITE_P(
    Amounts, MilestoneTest,
    ::testing::Values(MilestoneCase{0, 20, 20, false}, MilestoneCase{80, 20, 100, false},
                      MilestoneCase{100, 20, 100, false},  // capping keeps the chests
                      MilestoneCase{100, -40, 60, false}, MilestoneCase{60, -100, 0, true},
                      MilestoneCase{0, 0, 0, true},  // at 0: the chests close again
                      MilestoneCase{20, -20, 0, true}, MilestoneCase{0, INT_MIN, 0, true},
                      MilestoneCase{100, INT_MIN, 0, true}, MilestoneCase{0, INT_MAX, 100, false},
                      MilestoneCase{100, INT_MAX, 100, false}));

TEST(MilestoneClaimsTest, FiveClaimsFromZeroFillTheBar) {
  ClaimBoxDaily chests;
  for (int i = 0; i < 5; ++i) DailyTaskRules::AddMilestone(chests, 20);
  EXPECT_EQ(chests.progress, 100);
}

}  // namespace
