/*
 * Builds the chest dialog from the shade up and returns bare pointers to the parts a caller has to
 * drive. Nothing is bound or played here: the caller stores the parts, starts the clips and fills
 * in the prize.
 */
#include "app/scenes/hud/ChestDialogBuilder.h"

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/anim/TrackAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"

using engine::GameObject;

ChestDialogBuilder::Parts ChestDialogBuilder::Build(const UiKit& kit, GameObject* parent) {
  Parts parts;
  parts.dialog = kit.Stretched(parent, "ChestDialog");
  kit.Shade(parts.dialog);
  kit.Label(parts.dialog, "Title", UiKit::kCentre, {0, 520}, {900, 130}, 80, "CHEST", true, Palette::kAccent);
  GameObject* chest = kit.Node(parts.dialog, "Chest", UiKit::kCentre, {0, 200}, {440, 320});
  engine::Image* art = UiKit::Picture(chest, "Chest Closed");
  art->SetPreserveAspect(true);
  // A clip is a list of sprite names with their seconds. In "open" the open chest first appears
  // after 0.4 + 4 * 0.15 + 0.5 = 1.5 s and is held for the last 0.1.
  parts.chest = chest->AddComponent<engine::TrackAnimator>();
  // The lid shakes open in 1.5 s, then the open chest sparkles.
  parts.chest->clips = {
      {"open",
       {{"Chest Closed", 0.4f}, {"Chest Opening", 0.15f}, {"Chest Closed", 0.15f}, {"Chest Opening", 0.15f},
        {"Chest Closed", 0.15f}, {"Chest Opening", 0.5f}, {"Chest Open", 0.1f}}},
      {"opened", {{"Chest Open", 0.5f}, {"Chest Opening", 0.1f}}},
  };
  GameObject* icon = kit.Node(parts.dialog, "RewardIcon", UiKit::kCentre, {-60, -120}, {200, 200});
  parts.icon = UiKit::Picture(icon, "Coin");
  parts.icon->SetPreserveAspect(true);
  parts.name = kit.Label(parts.dialog, "RewardName", UiKit::kCentre, {140, -120}, {300, 140}, 80, "", true);
  parts.name->SetAlignment(engine::Text::Alignment::MiddleLeft);
  parts.claim = kit.Button(parts.dialog, "ClaimItemButton", UiKit::kCentre, {0, -400}, {420, 140}, "Hud Green",
                           "CLAIM", 60);
  // Just the dialog is hidden; the prize and the button stay active inside, so opening it without
  // hiding them would give the prize away early.
  parts.dialog->SetActive(false);
  return parts;
}
