/*
 * Builds the frame of a start-up prompt from the back forwards: template and canvas, stretched
 * container, shade, then the card with its title. Close, which Finish runs first, turns the
 * container into a popup and hides it.
 */
#include "app/scenes/startup/DialogShell.h"

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

DialogShell::DialogShell(const UiKit& kit, const Look& look) {
  root_ = kit.engine().CreateTemplate(look.templateName);
  root_->AddComponent<engine::Canvas>()->SetSortingOrder(look.sortingOrder);
  container_ = kit.Stretched(root_, look.containerName);
  shade_ = kit.Shade(container_);
  card_ = kit.Panel(container_, {0, 40}, {860, look.cardHeight});
  kit.Label(card_, "Title", UiKit::kTop, {0, -120}, {800, 110}, look.titleSize, look.title, true, Palette::kAccent);
}

void DialogShell::Close() {
  UiKit::MakePopup(container_, shade_);
  container_->SetActive(false);
}
