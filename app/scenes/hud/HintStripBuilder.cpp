/*
 * Lays out the hint strip as a fixed slot picture and a separate strip object that holds the
 * arrows, then gives HintControl the strip's rect as root and the arrows in order. Moving that one
 * rect moves the whole row, while the slot stays where it is.
 */
#include "app/scenes/hud/HintStripBuilder.h"

#include <string>

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/hud/HintControl.h"

using engine::Color;
using engine::GameObject;

GameObject* HintStripBuilder::Build(const UiKit& kit, GameObject* parent) {
  GameObject* screen = kit.Node(parent, "Hint", UiKit::kBottom, {0, 322}, {1080, 140});
  UiKit::Picture(screen, "Hud Strip");
  // The next move's slot: the strip slides its arrows through it.
  UiKit::Picture(kit.Node(screen, "NextSlot", UiKit::kLeft, {kFirstX, 0}, {132, 132}), "Hud Next");
  GameObject* strip = kit.Node(screen, "Strip", UiKit::kLeft, UiKit::kLeft, UiKit::kLeft, {0, 0}, {0, 120});
  auto* hint = screen->AddComponent<HintControl>();
  hint->root = UiKit::RectOf(strip)->ref<engine::RectTransform>();
  for (int i = 0; i < kArrows; ++i) {
    // Arrow i stands at kFirstX + i * kMoveDis: the first lies on the slot, and each slide of
    // kMoveDis to the left brings the next one there.
    GameObject* arrow = kit.Node(strip, "Arrow " + std::to_string(i + 1), UiKit::kLeft,
                                 {kFirstX + static_cast<float>(i) * HintControl::kMoveDis, 0}, {104, 104});
    // The art points right: turned a quarter, the arrow points up at rotation 0.
    GameObject* art = kit.Node(arrow, "Art", UiKit::kCentre, {0, 0}, {104, 80});
    // The quarter turn is on the child, which leaves the arrow's own rotation free to show a
    // direction.
    art->transform().SetLocalRotation(90);
    UiKit::Picture(art, "Hud Hint Arrow", i == 0 ? Palette::kAccent : Color::White());
    hint->arrows.push_back(arrow->ref());
  }
  screen->SetActive(false);
  return screen;
}
