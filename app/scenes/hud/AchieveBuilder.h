#pragma once

namespace engine {
class GameObject;
}
class UiKit;

// The puzzle collection: the top bar with the back button, title and coins, a grid of cards (each the
// picture dimmed under its found pieces, cut 2x2 or 3x3), the detail panel and the +100-coins offer.
class AchieveBuilder {
 public:
  // Builds the screen ("Achieve", carrying AchieveScreen) under parent, hidden.
  static engine::GameObject* Build(const UiKit& kit, engine::GameObject* parent);
};
