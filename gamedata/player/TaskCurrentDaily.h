#pragma once
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// One of today's daily tasks, made from a daily-task table row.
struct TaskCurrentDaily {
  int id = 0;            // the table row's id
  std::string name;      // the row's display text
  int goal = 0;          // the row's input: progress that completes the task
  int curProgress = 0;   // 0 up to goal
  int type = 0;          // daily-task kind (DailyTaskType)
  bool isClaim = false;  // its coins have been claimed

  static constexpr auto kFields = std::make_tuple(
      engine::Field("id", &TaskCurrentDaily::id), engine::Field("name", &TaskCurrentDaily::name),
      engine::Field("goal", &TaskCurrentDaily::goal),
      engine::Field("curProgress", &TaskCurrentDaily::curProgress),
      engine::Field("type", &TaskCurrentDaily::type), engine::Field("isClaim", &TaskCurrentDaily::isClaim));
};
