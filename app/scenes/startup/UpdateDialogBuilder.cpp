#include "app/scenes/startup/UpdateDialogBuilder.h"

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/Popup.h"
#include "services/prompts/InAppUpdateDialog.h"

engine::GameObject* UpdateDialogBuilder::Build(const UiKit& kit) {
  engine::GameObject* root = kit.engine().CreateTemplate("InAppUpdateDialog");
  root->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
  engine::GameObject* container = kit.Stretched(root, "UpdateContainer");
  engine::Image* shade = kit.Shade(container);
  engine::GameObject* card = kit.Panel(container, {0, 40}, {860, 820});
  kit.Label(card, "Title", UiKit::kTop, {0, -120}, {800, 110}, 68, "NEW VERSION", true, Palette::kAccent);
  kit.Label(card, "Content", UiKit::kCentre, {0, 130}, {760, 220}, 50,
            "A new version is available in the store. Update now for the latest levels and fixes!", false);
  AnimatedButton* update =
      kit.Button(card, "UpdateButton", UiKit::kCentre, {0, -90}, {560, 130}, "Hud Green", "UPDATE", 56);
  AnimatedButton* cancel =
      kit.Button(card, "CancelButton", UiKit::kBottom, {0, 130}, {400, 120}, "Hud Dark", "LATER", 46);
  UiKit::MakePopup(container, shade);
  container->SetActive(false);

  auto* dialog = root->AddComponent<InAppUpdateDialog>();
  dialog->goContainer = container->ref();
  dialog->popup = container->GetComponent<Popup>()->ref<Popup>();
  dialog->btnUpdate = update->ref<AnimatedButton>();
  dialog->btnCancel = cancel->ref<AnimatedButton>();
  return root;
}
