#include "app/scenes/hud/TaskScreenBuilder.h"

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "metagame/tasks/TaskScreen.h"

using engine::GameObject;

GameObject* TaskScreenBuilder::Build(const UiKit& kit, GameObject* parent) {
  GameObject* root = kit.Stretched(parent, "DailyTask");
  kit.Shade(root);
  GameObject* card = kit.Panel(root, {0, 40}, {860, 720});
  engine::Text* title = kit.Label(card, "Title", UiKit::kTop, {0, -130}, {800, 120}, 72, "", true, Palette::kAccent);
  kit.Label(card, "Note", UiKit::kCentre, {0, 20}, {760, 160}, 44, "Coming soon", false, Palette::kSoft);
  AnimatedButton* back =
      kit.Button(card, "BackButton", UiKit::kBottom, {0, 150}, {380, 130}, "Hud Yellow", "BACK", 56);
  auto* screen = root->AddComponent<TaskScreen>();
  screen->screenName = "DAILY TASKS";
  screen->screenNameText = title->ref<engine::Text>();
  screen->backBtn = back->ref<AnimatedButton>();
  root->SetActive(false);
  return root;
}
