#pragma once
#include <vector>

#include "gamedata/player/TaskCurrentDaily.h"

class DailyTaskConfigRecord;
class TaskTypeConfigRecord;
struct ClaimBoxDaily;

// The daily-task rules: which tasks a day gets from the two task tables, the progress step, claims and
// the milestone bar. Values in, values out: nothing here is stored or saved. The rows are read in table
// order and never changed; they must outlive the rules object.
class DailyTaskRules {
 public:
  static constexpr int kTasksPerDay = 5;
  static constexpr int kMilestoneTop = 100;

  DailyTaskRules(const std::vector<TaskTypeConfigRecord>& kinds,
                 const std::vector<DailyTaskConfigRecord>& rows);

  // Up to five tasks for the level number, leaving out the claimed row ids. The kinds offered from that
  // level on are weighted (kinds 1 to 6: score times their unclaimed rows, when more than one) and taken
  // lowest score first, ties in table order; round by round each gives its next unclaimed row, so fewer
  // than five kinds give the lowest-scored a second task. A kind with no row left is passed over.
  std::vector<TaskCurrentDaily> ChooseTasks(int level, const std::vector<int>& claimed) const;

  // Appends to result up to count tasks (at least one), each of the kind id (1 to the number of kinds)
  // least weighed by the claimed ids and not yet in result, made from that kind's first row neither
  // claimed nor in current. Stops early when no kind or no such row is left.
  void AppendLeastClaimed(int count, const std::vector<int>& claimed,
                          const std::vector<TaskCurrentDaily>& current,
                          std::vector<TaskCurrentDaily>& result) const;

  // The progress step on one task of the advanced kind, its sum held in 32 bits. The capping form holds
  // progress at the goal once reached and returns true when the task is then unclaimed (the task dot
  // lights); the plain form only cuts progress back above the goal.
  static bool AdvanceCapping(TaskCurrentDaily& task, int amount);
  static void AdvancePlain(TaskCurrentDaily& task, int amount);

  // Tasks that reached their goal and are not claimed.
  static int CountReached(const std::vector<TaskCurrentDaily>& tasks);
  // Marks claimed every task whose id is id.
  static void Claim(std::vector<TaskCurrentDaily>& tasks, int id);
  // Adds id to the claimed row ids unless it is there.
  static void AddClaimedId(std::vector<int>& claimed, int id);
  // Adds amount to the milestone progress: at or below 0 it becomes 0 and the three chests close; above
  // 100 it becomes 100.
  static void AddMilestone(ClaimBoxDaily& chests, int amount);

 private:
  const std::vector<TaskTypeConfigRecord>& kinds_;
  const std::vector<DailyTaskConfigRecord>& rows_;
};
