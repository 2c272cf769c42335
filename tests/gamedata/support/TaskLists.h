#pragma once
#include <vector>

#include "gamedata/player/TaskCurrentDaily.h"

namespace player_test {

// The ids of a task list, in its order.
inline std::vector<int> Ids(const std::vector<TaskCurrentDaily>& tasks) {
  std::vector<int> ids;
  for (const TaskCurrentDaily& t : tasks) ids.push_back(t.id);
  return ids;
}

// The kinds of a task list, in its order.
inline std::vector<int> Kinds(const std::vector<TaskCurrentDaily>& tasks) {
  std::vector<int> kinds;
  for (const TaskCurrentDaily& t : tasks) kinds.push_back(t.type);
  return kinds;
}

// The progress of the first task in the list with the id, or -1 when none has it.
inline int ProgressOfId(const std::vector<TaskCurrentDaily>& tasks, int id) {
  for (const TaskCurrentDaily& t : tasks)
    if (t.id == id) return t.curProgress;
  return -1;
}

// The progress of the first task in the list of the kind, or -1 when none is of it.
inline int ProgressOfKind(const std::vector<TaskCurrentDaily>& tasks, int kind) {
  for (const TaskCurrentDaily& t : tasks)
    if (t.type == kind) return t.curProgress;
  return -1;
}

}  // namespace player_test
