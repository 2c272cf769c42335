#pragma once

namespace engine {
class GameObject;
}
class StageUI;
class UiKit;

// The stage bar under the level title: a progress track and one marker a stage (ahead, current,
// passed), enough for the longest level. The level controller lays out as many as the level has.
class StageBarBuilder {
 public:
  static constexpr int kMarkers = 5;  // the longest level has 4 stages

  // Builds the bar ("StageUI") under parent.
  static StageUI* Build(const UiKit& kit, engine::GameObject* parent);
};
