/*
 * Builds the toast as a canvas with a holder, and puts the strip, the text and ToastPlacement on
 * or under that holder. The script sits on the root and gets the holder by reference, so the
 * holder can be hidden and moved apart from it.
 */
#include "app/scenes/startup/ToastBuilder.h"

#include "app/scenes/startup/ToastPlacement.h"
#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/ToastUIScript.h"

engine::GameObject* ToastBuilder::Build(const UiKit& kit) {
  engine::GameObject* root = kit.engine().CreateTemplate("Toast");
  root->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
  engine::GameObject* holder = kit.Node(root, "Holder", UiKit::kCentre, {0, kLow}, {760, 150});
  // Not made to take the pointer: otherwise ToastPlacement's raycasts would hit the strip, not the
  // buttons beneath.
  UiKit::Picture(holder, "", Palette::kToastBack);
  engine::Text* text = kit.Label(holder, "Text", UiKit::kCentre, {0, 0}, {730, 140}, 42);
  // Low on the screen unless a button lies there; then over the top bar, between its corner buttons.
  holder->AddComponent<ToastPlacement>()->places = {kLow, kTop, 0};
  auto* toast = root->AddComponent<ToastUIScript>();
  toast->goHolder = holder->ref();
  toast->txtContent = text->ref<engine::Text>();
  return root;
}
