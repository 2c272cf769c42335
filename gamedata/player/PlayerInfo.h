#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Field.h"
#include "engine/json/OrderedMap.h"
#include "gamedata/player/ClaimBoxDaily.h"
#include "gamedata/player/DailyReward.h"
#include "gamedata/player/TaskCurrentDaily.h"

// Level, reward calendar, daily tasks and their chests.
struct PlayerInfo {
  int currentLevel = 0;                                      // 0-based index of the level to play
  engine::OrderedMap<std::string, DailyReward> dailyReward;  // "Day1" .. "Day7"
  // Nothing reads or writes it; the first-run document holds it as null.
  std::optional<engine::OrderedMap<std::string, bool>> levelPass;
  std::vector<int> taskComplete;  // claimed task-row ids, each once, never removed
  ClaimBoxDaily claimBoxDaily;
  std::vector<TaskCurrentDaily> currentTaskList;  // today's tasks

  static constexpr auto kFields =
      std::make_tuple(engine::Field("currentLevel", &PlayerInfo::currentLevel),
                      engine::Field("dailyReward", &PlayerInfo::dailyReward),
                      engine::Field("levelPass", &PlayerInfo::levelPass),
                      engine::Field("taskComplete", &PlayerInfo::taskComplete),
                      engine::Field("claimBoxDaily", &PlayerInfo::claimBoxDaily),
                      engine::Field("currentTaskList", &PlayerInfo::currentTaskList));
};
