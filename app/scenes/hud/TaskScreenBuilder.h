#pragma once

namespace engine {
class GameObject;
}
class UiKit;

// The daily tasks screen: its title and back button on a card, the tasks themselves still to come.
class TaskScreenBuilder {
 public:
  // Builds the screen ("DailyTask", carrying TaskScreen) under parent, hidden.
  static engine::GameObject* Build(const UiKit& kit, engine::GameObject* parent);
};
