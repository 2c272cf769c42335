#pragma once

namespace engine {
class GameObject;
}
class BadgeNoti;
class UiKit;

// The item store, laid out as a phone game's shop: the back button, title and coins at the top, a
// row of tabs (prize machine, balls, board themes, obstacles, holes) with their badge dots, and below
// them the prize machine's panel or the scrolling item list of three items a row.
class StoreBuilder {
 public:
  // Builds the store ("Store", carrying StoreScreen) under parent, hidden, and gives badges the five
  // tab dots (when given).
  static engine::GameObject* Build(const UiKit& kit, engine::GameObject* parent, BadgeNoti* badges);
};
