/*
 * Fills a DialogShell's card with a message and two buttons, then has Finish add InAppUpdateDialog
 * to the template and links the buttons to it.
 */
#include "app/scenes/startup/UpdateDialogBuilder.h"

#include "app/scenes/startup/DialogShell.h"
#include "app/scenes/ui/UiKit.h"
#include "foundation/widgets/AnimatedButton.h"
#include "services/prompts/InAppUpdateDialog.h"

engine::GameObject* UpdateDialogBuilder::Build(const UiKit& kit) {
  DialogShell shell(kit, {"InAppUpdateDialog", kSortingOrder, "UpdateContainer", 820, 68, "NEW VERSION"});
  kit.Label(shell.card(), "Content", UiKit::kCentre, {0, 130}, {760, 220}, 50,
            "A new version is available in the store. Update now for the latest levels and fixes!", false);
  AnimatedButton* update =
      kit.Button(shell.card(), "UpdateButton", UiKit::kCentre, {0, -90}, {560, 130}, "Hud Green", "UPDATE", 56);
  AnimatedButton* cancel =
      kit.Button(shell.card(), "CancelButton", UiKit::kBottom, {0, 130}, {400, 120}, "Hud Dark", "LATER", 46);

  // Finish hides the container, so it comes after the card's contents. It sets the dialog's
  // container and popup; the two buttons are left to the lines below.
  auto* dialog = shell.Finish<InAppUpdateDialog>();
  dialog->btnUpdate = update->ref<AnimatedButton>();
  dialog->btnCancel = cancel->ref<AnimatedButton>();
  return shell.root();
}
