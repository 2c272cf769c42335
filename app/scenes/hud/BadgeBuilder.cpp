/*
 * Gives each HUD button a hidden dot and gathers the dots in one BadgeNoti holder.
 */
#include "app/scenes/hud/BadgeBuilder.h"

#include "app/scenes/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "metagame/badges/BadgeNoti.h"

BadgeNoti* BadgeBuilder::Build(const UiKit& kit, engine::GameObject* parent,
                               const std::vector<engine::GameObject*>& hudButtons) {
  auto* holder = kit.engine().CreateObject("BadgeNoti", parent)->AddComponent<BadgeNoti>();
  for (engine::GameObject* button : hudButtons) {
    engine::GameObject* dot = kit.Node(button, "Badge", UiKit::kTopRight, {-12, -12}, {46, 46});
    UiKit::Picture(dot, "Hud Badge");
    dot->SetActive(false);
    // Entry i belongs to button i of hudButtons, so reordering that list would make the wrong
    // button light up.
    holder->badgeNoti.push_back(dot->ref());
  }
  return holder;
}
