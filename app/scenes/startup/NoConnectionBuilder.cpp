#include "app/scenes/startup/NoConnectionBuilder.h"

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/Popup.h"
#include "services/prompts/NetworkChecking.h"

engine::GameObject* NoConnectionBuilder::Build(const UiKit& kit) {
  engine::GameObject* root = kit.engine().CreateTemplate("NetworkChecking");
  root->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
  engine::GameObject* container = kit.Stretched(root, "NoConnectionContainer");
  engine::Image* shade = kit.Shade(container);
  engine::GameObject* card = kit.Panel(container, {0, 40}, {860, 720});
  kit.Label(card, "Title", UiKit::kTop, {0, -120}, {800, 110}, 64, "NO CONNECTION", true, Palette::kAccent);
  kit.Label(card, "Content", UiKit::kCentre, {0, 70}, {760, 220}, 50,
            "This game needs the internet.\nCheck your network connection!", false);
  AnimatedButton* ok = kit.Button(card, "OkButton", UiKit::kBottom, {0, 140}, {480, 130}, "Hud Green", "OK", 56);
  UiKit::MakePopup(container, shade);
  container->SetActive(false);

  auto* checking = root->AddComponent<NetworkChecking>();
  checking->goContainer = container->ref();
  checking->popup = container->GetComponent<Popup>()->ref<Popup>();
  checking->btnOk = ok->ref<AnimatedButton>();
  return root;
}
