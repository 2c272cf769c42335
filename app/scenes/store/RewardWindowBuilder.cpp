/*
 * Builds the reward window in its closed state, laid over its parent. Parts made later lie over
 * earlier ones: the dim, the shine, the title, the target, the flares and the claim button.
 * RewardWindow gets references to the parts it works with, and the button calls its Hide.
 */
#include "app/scenes/store/RewardWindowBuilder.h"

#include <string>

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "metagame/prize/RewardWindow.h"

using engine::GameObject;

RewardWindow* RewardWindowBuilder::Build(const UiKit& kit, GameObject* parent) {
  GameObject* o = kit.Stretched(parent, "RewardWindow");
  auto* window = o->AddComponent<RewardWindow>();
  auto* group = o->AddComponent<engine::CanvasGroup>();
  // The dim fills the whole window and takes the pointer, so alpha 0 alone would leave an unseen
  // sheet over the store; the group's raycasts have to be off too.
  group->SetAlpha(0);
  group->SetInteractable(false);
  group->SetBlocksRaycasts(false);
  window->group = group->ref<engine::CanvasGroup>();
  UiKit::Picture(o, "", Palette::kDim, true);
  GameObject* shine = kit.Node(o, "Shine", UiKit::kCentre, {0, 150}, {760, 760});
  UiKit::Picture(shine, "Hud Glow");
  // A group of its own lets the shine fade apart from the window.
  auto* shineGroup = shine->AddComponent<engine::CanvasGroup>();
  shineGroup->SetAlpha(0);
  shineGroup->SetBlocksRaycasts(false);
  window->shineGroup = shineGroup->ref<engine::CanvasGroup>();
  kit.Label(o, "Title", UiKit::kCentre, {0, 620}, {900, 120}, 80, "YOU GOT", true, Palette::kAccent);
  GameObject* target = kit.Node(o, "Target", UiKit::kCentre, {0, 150}, {10, 10});
  target->transform().SetLocalScale({2.4f, 2.4f, 1});
  window->rewardTargetPosition = target->ref();
  GameObject* flares = kit.Node(o, "Flares", UiKit::kCentre, {0, 150}, {700, 700});
  // The low bit of i picks the side and the high bit the height: 0 is at (-280, -260), 1 at (280,
  // -260), 2 at (-280, 260) and 3 at (280, 260).
  for (int i = 0; i < 4; ++i)
    kit.Label(flares, "Flare" + std::to_string(i), UiKit::kCentre,
              {(i % 2 ? 1.0f : -1.0f) * 280, (i / 2 ? 1.0f : -1.0f) * 260}, {120, 120}, 90, "\u2726", true,
              Palette::kAccent);
  flares->SetActive(false);
  window->flares = flares->ref();
  // Below the tray the carrier flies up from, so nothing of the reveal passes over it.
  AnimatedButton* close = kit.Button(o, "CloseButton", UiKit::kCentre, {0, -640}, {380, 130}, "Hud Green", "CLAIM", 60);
  engine::Ref<RewardWindow> self = window->ref<RewardWindow>();
  close->onClick().AddListener([self] {
    if (RewardWindow* w = self.get()) w->Hide();
  });
  return window;
}
