/*
 * Assembles the loading screen from top to bottom: canvas, fade animation, background, bar and
 * labels, then the LoadingScreen component. That component is handed references to the bar, its
 * fill and three of the labels. The bar and the percentage get their starting values here, and
 * nothing in this code moves them on.
 */
#include "app/scenes/startup/LoadingScreenBuilder.h"

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "app/startup/LoadingScreen.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The screen fades in as it shows and out on "Hide"; the hide state's end hides it.
engine::Animator::Controller LoadingAnimation() {
  engine::Animator::Controller c;
  c.states = {{"Show", 0.25f, false}, {"Shown", 0, true}, {"Hide", 0.4f, false}};
  // Show moves on to Shown with no condition. Hide is entered from any state, so a trigger that
  // comes during the fade-in does not have to wait for Shown.
  c.transitions = {
      {"Show", "Shown", {}, true},
      {engine::Animator::kAnyState, "Hide", {{"Hide", engine::Animator::ConditionOp::If, 0}}, false}};
  c.defaultState = "Show";
  return c;
}

}  // namespace

engine::GameObject* LoadingScreenBuilder::Build(const UiKit& kit) {
  engine::GameObject* root = kit.engine().CreateTemplate("LoadingScreen");
  root->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
  root->AddComponent<engine::CanvasGroup>();
  root->AddComponent<engine::Animator>()->SetController(LoadingAnimation());

  // The background takes the pointer: nothing beneath reacts.
  UiKit::Picture(kit.Stretched(root, "Background"), "", Palette::kStartupBackground, true);
  kit.Label(root, "Title", UiKit::kCentre, {0, 360}, {1000, 200}, 140, "Knock Roll", true, Palette::kAccent);

  engine::GameObject* bar = kit.Node(root, "Bar", UiKit::kCentre, {0, -520}, {800, 44});
  UiKit::Picture(bar, "", Palette::kLoadingTrack, true);
  // The fill spans the whole track and is cut by its fill amount instead of being resized: 0.5
  // shows 400 of the 800 units.
  engine::Image* fill = UiKit::Picture(kit.Stretched(bar, "Fill"), "", Palette::kAccent, true);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0);

  // Left-aligned in a fixed box, so the growing dots do not shift the word.
  engine::Text* loading = kit.Label(root, "Loading", UiKit::kCentre, {60, -430}, {360, 80}, 56, "LOADING");
  loading->SetAlignment(engine::Text::Alignment::MiddleLeft);
  engine::Text* percent = kit.Label(root, "Percent", UiKit::kCentre, {0, -610}, {400, 80}, 48, "0%");
  // No text is given here. Right alignment makes a longer one grow leftwards from the box's right
  // edge.
  engine::Text* version = kit.Label(root, "Version", UiKit::kBottomRight, {-170, 60}, {300, 60}, 36);
  version->SetAlignment(engine::Text::Alignment::MiddleRight);

  // Added once the parts exist, since its fields refer to them.
  auto* screen = root->AddComponent<LoadingScreen>();
  screen->barFillImage = fill->ref<engine::Image>();
  screen->barFillImageParent = bar->ref();
  screen->txtLoading = loading->ref<engine::Text>();
  screen->txtLoadingPercent = percent->ref<engine::Text>();
  screen->txtVersion = version->ref<engine::Text>();
  return root;
}
