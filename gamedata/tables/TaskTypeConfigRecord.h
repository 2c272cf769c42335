#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// One daily-task kind: a row of TaskTypeConfig.
class TaskTypeConfigRecord {
 public:
  // The kind's code, 1 to 6.
  int32_t Id() const;
  // The kind's name (for authors; the game does not read it).
  const std::string& Type() const;
  // Weight used when the day's tasks are chosen; DailyTaskRules weights a copy, so the row keeps it.
  int32_t Score() const;
  void SetScore(int32_t value);
  // The kind is offered only from this level number on.
  int32_t Minlevel() const;
  // True exactly when the duplicate text is "Yes".
  bool Duplicate() const;

 private:
  int32_t id = 0;
  std::string type;
  int32_t score = 0;
  int32_t minLevel = 0;
  std::string duplicate;

 public:
  // Column order of the table.
  static constexpr auto kFields = std::make_tuple(
      engine::Field("id", &TaskTypeConfigRecord::id), engine::Field("type", &TaskTypeConfigRecord::type),
      engine::Field("score", &TaskTypeConfigRecord::score),
      engine::Field("minLevel", &TaskTypeConfigRecord::minLevel),
      engine::Field("duplicate", &TaskTypeConfigRecord::duplicate));
};
