/*
 * Fills a DialogShell's card with a message and an OK button, then has Finish add NetworkChecking
 * to the template and gives it the button. The shell is a local helper; what the caller receives
 * is the template's root.
 */
#include "app/scenes/startup/NoConnectionBuilder.h"

#include "app/scenes/startup/DialogShell.h"
#include "app/scenes/ui/UiKit.h"
#include "foundation/widgets/AnimatedButton.h"
#include "services/prompts/NetworkChecking.h"

engine::GameObject* NoConnectionBuilder::Build(const UiKit& kit) {
  DialogShell shell(kit, {"NetworkChecking", kSortingOrder, "NoConnectionContainer", 720, 64, "NO CONNECTION"});
  kit.Label(shell.card(), "Content", UiKit::kCentre, {0, 70}, {760, 220}, 50,
            "This game needs the internet.\nCheck your network connection!", false);
  AnimatedButton* ok =
      kit.Button(shell.card(), "OkButton", UiKit::kBottom, {0, 140}, {480, 130}, "Hud Green", "OK", 56);

  auto* checking = shell.Finish<NetworkChecking>();
  checking->btnOk = ok->ref<AnimatedButton>();
  return shell.root();
}
