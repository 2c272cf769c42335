/*
 * Assembles a hidden popup with a title, a fixed note and a back button, and gives
 * ScreenPlaceholder the references to work with. The back button gets no listener here; it is only
 * stored in that component.
 */
#include "app/scenes/hud/PlaceholderBuilder.h"

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/hud/ScreenPlaceholder.h"

using engine::GameObject;

GameObject* PlaceholderBuilder::Build(const UiKit& kit, GameObject* parent, const std::string& objectName,
                                      const std::string& screenName, bool ownShade, GameObject* alsoHide) {
  GameObject* root = kit.Stretched(parent, objectName);
  // Without ownShade this stays null and is passed on to MakePopup as null, so that call has to
  // accept a popup without a shade.
  engine::Image* shade = ownShade ? kit.Shade(root) : nullptr;
  GameObject* card = kit.Panel(root, {0, 40}, {860, 720});
  engine::Text* title =
      kit.Label(card, "Title", UiKit::kTop, {0, -130}, {800, 120}, 72, screenName, true, Palette::kAccent);
  kit.Label(card, "Note", UiKit::kCentre, {0, 20}, {760, 160}, 44, "Coming soon", false, Palette::kSoft);
  AnimatedButton* back =
      kit.Button(card, "BackButton", UiKit::kBottom, {0, 150}, {380, 130}, "Hud Yellow", "BACK", 56);
  auto* panel = root->AddComponent<ScreenPlaceholder>();
  panel->screenName = screenName;
  panel->title = title->ref<engine::Text>();
  panel->backButton = back->ref<AnimatedButton>();
  // The test is needed because ref() is called through the pointer; with no object given, the
  // field keeps its default.
  if (alsoHide) panel->alsoHide = alsoHide->ref();
  UiKit::MakePopup(root, shade);
  root->SetActive(false);
  return root;
}
