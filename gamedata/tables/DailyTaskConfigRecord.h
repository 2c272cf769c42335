#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// One possible daily task: a row of DailyTaskConfig.
class DailyTaskConfigRecord {
 public:
  int32_t Id() const;
  // The task's display text.
  const std::string& Name() const;
  // The goal: how much progress completes the task.
  int32_t Input() const;
  // Coins paid when the task is claimed.
  int32_t Claim() const;
  // The daily-task kind, a TaskTypeConfig id (1 to 6).
  int32_t Type() const;

 private:
  int32_t id = 0;
  std::string name;
  int32_t input = 0;
  int32_t claim = 0;
  int32_t type = 0;

 public:
  // Column order of the table.
  static constexpr auto kFields = std::make_tuple(engine::Field("id", &DailyTaskConfigRecord::id),
                                                  engine::Field("name", &DailyTaskConfigRecord::name),
                                                  engine::Field("input", &DailyTaskConfigRecord::input),
                                                  engine::Field("claim", &DailyTaskConfigRecord::claim),
                                                  engine::Field("type", &DailyTaskConfigRecord::type));
};
