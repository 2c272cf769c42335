#pragma once

namespace engine {
class GameObject;
}
class UiKit;

// The seven-day reward calendar: six day cards and the wide day 7 chest, the countdown, the claim
// buttons (free, by ad, locked), the debug "next day" button, the chest dialog and the hidden
// extra-coins panel.
class DailyRewardBuilder {
 public:
  // Builds the panel ("DailyReward", carrying DailyRewardSreen) under parent, hidden.
  static engine::GameObject* Build(const UiKit& kit, engine::GameObject* parent);
};
