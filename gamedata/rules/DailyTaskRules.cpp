/*
 * Picks daily tasks from the two config tables and moves their progress, claims and milestone bar.
 * ChooseTasks builds a day's list from the kinds open at a level, while AppendLeastClaimed extends
 * a given list with the kinds claimed least so far. Both turn a table row into a fresh task
 * through MakeTask and skip rows whose ids are in the claimed list. The static steps work directly
 * on the tasks, ids or chests passed to them, so storing the result is up to the caller.
 */
#include "gamedata/rules/DailyTaskRules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "gamedata/player/ClaimBoxDaily.h"
#include "gamedata/player/DailyTaskType.h"
#include "gamedata/tables/DailyTaskConfigRecord.h"
#include "gamedata/tables/TaskTypeConfigRecord.h"

namespace {

// Callers add or multiply in 64 bits and narrow here, so an overflowing sum stops at the 32-bit
// limit instead of wrapping to the other sign.
int Clamp32(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool Contains(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Only these kinds are weighted by their open rows; any other kind keeps its plain score.
bool IsWeightedKind(int kind) {
  return kind >= static_cast<int>(DailyTaskType::TargetBalls) &&
         kind <= static_cast<int>(DailyTaskType::PuzzlesClaimed);
}

TaskCurrentDaily MakeTask(const DailyTaskConfigRecord& row, int kind) {
  TaskCurrentDaily task;
  task.id = row.Id();
  task.name = row.Name();
  task.goal = row.Input();
  task.curProgress = 0;
  task.type = kind;
  task.isClaim = false;
  return task;
}

// The first row whose id is id: in a table's id order, the row its key search finds.
template <class Row>
const Row* RowWithId(const std::vector<Row>& rows, int id) {
  auto it = std::find_if(rows.begin(), rows.end(), [id](const Row& row) { return row.Id() == id; });
  return it == rows.end() ? nullptr : &*it;
}

}  // namespace

DailyTaskRules::DailyTaskRules(const std::vector<TaskTypeConfigRecord>& kinds,
                               const std::vector<DailyTaskConfigRecord>& rows)
    : kinds_(kinds), rows_(rows) {}

std::vector<TaskCurrentDaily> DailyTaskRules::ChooseTasks(int level, const std::vector<int>& claimed) const {
  // Copies: the weighting must not change the shared rows, or every later call would multiply again.
  std::vector<TaskTypeConfigRecord> kinds;
  for (const TaskTypeConfigRecord& row : kinds_)
    if (row.Minlevel() <= level) kinds.push_back(row);

  // The pointers lead into rows_, which is not changed here, so they stay valid while the tasks
  // are built. Rows keep table order, which decides which one a kind gives first.
  auto unclaimedRows = [&](int kind) {
    std::vector<const DailyTaskConfigRecord*> rows;
    for (const DailyTaskConfigRecord& row : rows_)
      if (row.Type() == kind && !Contains(claimed, row.Id())) rows.push_back(&row);
    return rows;
  };

  for (TaskTypeConfigRecord& kind : kinds) {
    if (!IsWeightedKind(kind.Id())) continue;
    int64_t count = static_cast<int64_t>(unclaimedRows(kind.Id()).size());
    // A score of 10 with three unclaimed rows becomes 30 and so sorts later; with one row or none
    // it stays 10.
    int64_t weighted = static_cast<int64_t>(kind.Score()) * (count > 1 ? count : 1);
    kind.SetScore(Clamp32(weighted));
  }
  // The sort must be stable, since kinds of equal score are promised in table order.
  std::stable_sort(
      kinds.begin(), kinds.end(),
      [](const TaskTypeConfigRecord& a, const TaskTypeConfigRecord& b) { return a.Score() < b.Score(); });

  // Round by round, in score order, each kind gives its next unclaimed row: five or more kinds give one
  // task each from the lowest-scored five; fewer kinds give the lowest-scored a second task.
  std::vector<TaskCurrentDaily> tasks;
  std::vector<std::vector<const DailyTaskConfigRecord*>> rowsOfKind;
  for (const TaskTypeConfigRecord& kind : kinds) rowsOfKind.push_back(unclaimedRows(kind.Id()));
  // With three kinds holding 1, 3 and 1 rows, round 0 gives three tasks and rounds 1 and 2 give
  // one each from the second kind, which makes five.
  for (std::size_t round = 0; static_cast<int>(tasks.size()) < kTasksPerDay; ++round) {
    bool made = false;
    for (std::size_t k = 0; k < kinds.size() && static_cast<int>(tasks.size()) < kTasksPerDay; ++k) {
      if (round >= rowsOfKind[k].size()) continue;
      tasks.push_back(MakeTask(*rowsOfKind[k][round], kinds[k].Id()));
      made = true;
    }
    // A round that adds nothing means every kind has run out. Without this exit the loop would
    // never end when fewer than five rows are open.
    if (!made) break;
  }
  return tasks;
}

void DailyTaskRules::AppendLeastClaimed(int count, const std::vector<int>& claimed,
                                        const std::vector<TaskCurrentDaily>& current,
                                        std::vector<TaskCurrentDaily>& result) const {
  const int kindCount = static_cast<int>(kinds_.size());
  // The claimed ids stay the same between passes; what changes is result, whose new task rules its
  // kind out of the next pass. The count is tested only after a task is added, so a count of 0
  // still adds one.
  for (int remaining = count;; --remaining) {
    // Weight of kind id k (1 to N): the scores of the kinds of the claimed tasks.
    std::vector<int64_t> weight(static_cast<std::size_t>(kindCount) + 1, 0);
    for (int id : claimed) {
      const DailyTaskConfigRecord* row = RowWithId(rows_, id);
      if (!row) continue;
      const TaskTypeConfigRecord* kind = RowWithId(kinds_, row->Type());
      // Ids that no longer match a row or a kind add no weight, and the range check keeps the
      // index inside the weight vector. Two claimed tasks of a kind scored 10 give that kind a
      // weight of 20.
      if (kind && row->Type() >= 1 && row->Type() <= kindCount) weight[row->Type()] += kind->Score();
    }
    int chosen = 0;
    for (int k = 1; k <= kindCount; ++k) {
      bool taken =
          std::any_of(result.begin(), result.end(), [&](const TaskCurrentDaily& t) { return t.type == k; });
      if (taken) continue;
      // The strict comparison leaves a tie with the lowest kind id. Kind 0 serves as the mark for
      // nothing chosen yet, which is why ids start at 1.
      if (chosen == 0 || weight[k] < weight[chosen]) chosen = k;
    }
    if (chosen == 0) return;
    const DailyTaskConfigRecord* pick = nullptr;
    for (const DailyTaskConfigRecord& row : rows_) {
      if (row.Type() != chosen || Contains(claimed, row.Id())) continue;
      bool listed = std::any_of(current.begin(), current.end(),
                                [&](const TaskCurrentDaily& t) { return t.id == row.Id(); });
      if (listed) continue;
      pick = &row;
      break;
    }
    // The call ends here even if another kind still has a free row; only the least weighed kind is
    // tried.
    if (!pick) return;
    result.push_back(MakeTask(*pick, chosen));
    if (remaining <= 1) return;
  }
}

// At 4 of 5, an amount of 3 gives 7, which is cut to 5 and returns true. It returns true again on
// later calls that leave the task at its goal, until the task is claimed.
bool DailyTaskRules::AdvanceCapping(TaskCurrentDaily& task, int amount) {
  task.curProgress = Clamp32(static_cast<int64_t>(task.curProgress) + amount);
  if (task.curProgress < task.goal) return false;
  task.curProgress = task.goal;
  return !task.isClaim;
}

void DailyTaskRules::AdvancePlain(TaskCurrentDaily& task, int amount) {
  task.curProgress = Clamp32(static_cast<int64_t>(task.curProgress) + amount);
  if (task.curProgress > task.goal) task.curProgress = task.goal;
}

int DailyTaskRules::CountReached(const std::vector<TaskCurrentDaily>& tasks) {
  return static_cast<int>(std::count_if(tasks.begin(), tasks.end(), [](const TaskCurrentDaily& task) {
    return task.curProgress >= task.goal && !task.isClaim;
  }));
}

void DailyTaskRules::Claim(std::vector<TaskCurrentDaily>& tasks, int id) {
  for (TaskCurrentDaily& task : tasks)
    if (task.id == id) task.isClaim = true;
}

void DailyTaskRules::AddClaimedId(std::vector<int>& claimed, int id) {
  if (!Contains(claimed, id)) claimed.push_back(id);
}

// The chests reopen for claiming only when the bar falls to 0 or below; a partial decrease keeps
// their claimed flags. At 90, adding 20 stops at 100.
void DailyTaskRules::AddMilestone(ClaimBoxDaily& chests, int amount) {
  int64_t progress = static_cast<int64_t>(chests.progress) + amount;
  if (progress <= 0) {
    progress = 0;
    for (const char* chest : {"1", "2", "3"}) chests.box[chest] = false;
  }
  if (progress > kMilestoneTop) progress = kMilestoneTop;
  chests.progress = static_cast<int>(progress);
}
