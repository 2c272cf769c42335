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

}  // namespace player_test
