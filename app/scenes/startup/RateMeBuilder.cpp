/*
 * Fills a DialogShell's card with a text and three buttons, then has Finish add RateMeDialog to
 * the template and links them to it.
 */
#include "app/scenes/startup/RateMeBuilder.h"

#include "app/scenes/startup/DialogShell.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "services/prompts/RateMeDialog.h"

engine::GameObject* RateMeBuilder::Build(const UiKit& kit) {
  DialogShell shell(kit, {"RateMeDialog", kSortingOrder, "RateContainer", 900, 68, "RATE US"});
  engine::GameObject* card = shell.card();
  // The text starts empty, so the dialog gets a reference to it along with its buttons.
  engine::Text* content = kit.Label(card, "Content", UiKit::kCentre, {0, 170}, {760, 180}, 50, "", false);
  AnimatedButton* rate =
      kit.Button(card, "RateNowButton", UiKit::kCentre, {0, -50}, {560, 130}, "Hud Green", "RATE NOW", 56);
  // The two lesser answers share a row: centres 380 apart and 320 wide, they leave a gap of 60.
  AnimatedButton* notNow =
      kit.Button(card, "NotNowButton", UiKit::kBottom, {-190, 140}, {320, 120}, "Hud Dark", "NOT NOW", 46);
  AnimatedButton* never =
      kit.Button(card, "NeverButton", UiKit::kBottom, {190, 140}, {320, 120}, "Hud Dark", "NEVER", 46);

  auto* dialog = shell.Finish<RateMeDialog>();
  dialog->btnRate = rate->ref<AnimatedButton>();
  dialog->btnNotNow = notNow->ref<AnimatedButton>();
  dialog->btnNever = never->ref<AnimatedButton>();
  dialog->txtContent = content->ref<engine::Text>();
  return shell.root();
}
