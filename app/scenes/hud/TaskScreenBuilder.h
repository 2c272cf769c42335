#pragma once

namespace engine {
class GameObject;
}
class UiKit;

// The daily tasks screen: the countdown, the day progress bar with its three milestone chests, five
// task rows, the back button, the debug "day pass" button and the chest dialog.
class TaskScreenBuilder {
 public:
  static constexpr int kRows = 5;
  // Builds the screen ("DailyTask", carrying TaskScreen) under parent, hidden.
  static engine::GameObject* Build(const UiKit& kit, engine::GameObject* parent);
};
