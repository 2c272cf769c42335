#include "app/scenes/startup/RateMeBuilder.h"

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/Popup.h"
#include "services/prompts/RateMeDialog.h"

engine::GameObject* RateMeBuilder::Build(const UiKit& kit) {
  engine::GameObject* root = kit.engine().CreateTemplate("RateMeDialog");
  root->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
  engine::GameObject* container = kit.Stretched(root, "RateContainer");
  engine::Image* shade = kit.Shade(container);
  engine::GameObject* card = kit.Panel(container, {0, 40}, {860, 900});
  kit.Label(card, "Title", UiKit::kTop, {0, -120}, {800, 110}, 68, "RATE US", true, Palette::kAccent);
  engine::Text* content = kit.Label(card, "Content", UiKit::kCentre, {0, 170}, {760, 180}, 50, "", false);
  AnimatedButton* rate =
      kit.Button(card, "RateNowButton", UiKit::kCentre, {0, -50}, {560, 130}, "Hud Green", "RATE NOW", 56);
  AnimatedButton* notNow =
      kit.Button(card, "NotNowButton", UiKit::kBottom, {-190, 140}, {320, 120}, "Hud Dark", "NOT NOW", 46);
  AnimatedButton* never =
      kit.Button(card, "NeverButton", UiKit::kBottom, {190, 140}, {320, 120}, "Hud Dark", "NEVER", 46);
  UiKit::MakePopup(container, shade);
  container->SetActive(false);

  auto* dialog = root->AddComponent<RateMeDialog>();
  dialog->goContainer = container->ref();
  dialog->popup = container->GetComponent<Popup>()->ref<Popup>();
  dialog->btnRate = rate->ref<AnimatedButton>();
  dialog->btnNotNow = notNow->ref<AnimatedButton>();
  dialog->btnNever = never->ref<AnimatedButton>();
  dialog->txtContent = content->ref<engine::Text>();
  return root;
}
