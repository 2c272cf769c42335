#pragma once
#include <vector>

namespace engine {
class GameObject;
}
class BadgeNoti;
class UiKit;

// The badge dots of the HUD's menu buttons and their holder.
class BadgeBuilder {
 public:
  // Puts a hidden red dot ("Badge") in the top right corner of each button of hudButtons (by the
  // holder's index: store, daily tasks, puzzles, daily gift) and the holder ("BadgeNoti") under
  // parent. The store's tab dots are left for the store screen to set.
  static BadgeNoti* Build(const UiKit& kit, engine::GameObject* parent,
                          const std::vector<engine::GameObject*>& hudButtons);
};
