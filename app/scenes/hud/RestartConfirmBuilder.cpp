/*
 * Builds the restart question as a hidden popup and ties it to the HUD both ways:
 * hud->resetConfirm refers to the dialog, and the two buttons call back into the HUD. NO goes
 * through ResetConfirm(false), YES through Restart().
 */
#include "app/scenes/hud/RestartConfirmBuilder.h"

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/hud/UIGamePlay.h"

using engine::GameObject;

GameObject* RestartConfirmBuilder::Build(const UiKit& kit, GameObject* parent, UIGamePlay* hud) {
  GameObject* dialog = kit.Stretched(parent, "ResetConfirm");
  engine::Image* shade = kit.Shade(dialog);
  GameObject* card = kit.Panel(dialog, {0, 40}, {860, 640});
  kit.Label(card, "Title", UiKit::kTop, {0, -120}, {800, 110}, 68, "RESTART LEVEL?", true, Palette::kAccent);
  kit.Label(card, "Note", UiKit::kCentre, {0, 30}, {760, 140}, 44,
            "The level starts again from its first stage.", false, Palette::kSoft);
  AnimatedButton* no =
      kit.Button(card, "NoButton", UiKit::kBottom, {-190, 140}, {320, 130}, "Hud Dark", "NO", 56);
  AnimatedButton* yes =
      kit.Button(card, "YesButton", UiKit::kBottom, {190, 140}, {320, 130}, "Hud Yellow", "YES", 56);
  // Each listener holds its own copy of this Ref and tests it at the press, so neither calls
  // through a null HUD.
  engine::Ref<UIGamePlay> self = hud->ref<UIGamePlay>();
  no->onClick().AddListener([self] {
    if (UIGamePlay* h = self.get()) h->ResetConfirm(false);
  });
  // This listener does not hide the dialog itself; all it does is call Restart().
  yes->onClick().AddListener([self] {
    if (UIGamePlay* h = self.get()) h->Restart();
  });
  hud->resetConfirm = dialog->ref();
  UiKit::MakePopup(dialog, shade);
  dialog->SetActive(false);
  return dialog;
}
