/*
 * Builds an always active root carrying UITotorial and, inside it, the DialogWin window that opens
 * and closes. The shade is made before the card, so the card and its button lie over it and stay
 * reachable.
 */
#include "app/scenes/tutorial/TutorialDialogBuilder.h"

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/tutorial/UITotorial.h"

using engine::GameObject;

UITotorial* TutorialDialogBuilder::Build(const UiKit& kit, GameObject* canvas, GameObject* textTop) {
  GameObject* root = kit.Stretched(canvas, "UITotorial");
  auto* dialog = root->AddComponent<UITotorial>();
  GameObject* win = kit.Stretched(root, "DialogWin");
  engine::Image* dim = kit.Shade(win);
  GameObject* card = kit.Panel(win, {0, 40}, {860, 780});
  kit.Label(card, "Header", UiKit::kTop, {0, -120}, {800, 120}, 84, "WELL DONE!", true, Palette::kAccent);
  dialog->title =
      kit.Label(card, "Title", UiKit::kTop, {0, -240}, {800, 80}, 56, "Level 1")->ref<engine::Text>();
  dialog->price = kit.CoinAmount(card, "CoinIcon", "Price", 10)->ref<engine::Text>();
  dialog->nextButton =
      kit.Button(card, "NextButton", UiKit::kBottom, {0, 150}, {460, 140}, "Hud Yellow", "NEXT", 60)
          ->ref<AnimatedButton>();
  dialog->dialogWin = win->ref();
  dialog->textTop = textTop->ref();
  // The popup sits on the window, not the root, so closing it leaves the root and its UITotorial
  // active. The window starts inactive, so activating it opens the dialog.
  UiKit::MakePopup(win, dim);
  win->SetActive(false);
  return dialog;
}
