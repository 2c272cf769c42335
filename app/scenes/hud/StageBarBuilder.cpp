/*
 * Creates the progress track and kMarkers stage markers, all at the centre of the bar, and gives
 * StageUI their rects. The final layout is not done here: the track starts with no width and the
 * markers lie on top of each other until they are placed.
 */
#include "app/scenes/hud/StageBarBuilder.h"

#include <string>

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "gameplay/hud/StageNode.h"
#include "gameplay/hud/StageUI.h"

using engine::GameObject;

StageUI* StageBarBuilder::Build(const UiKit& kit, GameObject* parent) {
  GameObject* barObject = kit.Node(parent, "StageUI", UiKit::kTop, {0, -225}, {560, 80});
  auto* bar = barObject->AddComponent<StageUI>();
  // The width of 0 is a starting value, while the height comes from StageUI so that the track and
  // the component agree on it.
  engine::Slider* slider = kit.Bar(barObject, "Progress", UiKit::kCentre, {0, 0}, {0, StageUI::kBarHeight});
  bar->progress = UiKit::RectOf(slider->gameObject())->ref<engine::RectTransform>();
  for (int i = 0; i < kMarkers; ++i) {
    GameObject* marker =
        kit.Node(barObject, "Stage " + std::to_string(i + 1), UiKit::kCentre, {0, 0}, {76, 76});
    auto* node = marker->AddComponent<StageNode>();
    // The three looks share one centre at 46, 72 and 58 across, and none is hidden here. StageNode
    // gets a reference to each, so they can be switched separately.
    GameObject* ahead = kit.Node(marker, "UnCheck", UiKit::kCentre, {0, 0}, {46, 46});
    UiKit::Picture(ahead, "Hud Node", Palette::kAhead);
    GameObject* current = kit.Node(marker, "Current", UiKit::kCentre, {0, 0}, {72, 72});
    UiKit::Picture(current, "Hud Node", Palette::kAccent);
    kit.Label(current, "Number", UiKit::kCentre, {0, 0}, {72, 72}, 38, std::to_string(i + 1), true,
              Palette::kOnAccent);
    GameObject* passed = kit.Node(marker, "Finish", UiKit::kCentre, {0, 0}, {58, 58});
    UiKit::Picture(passed, "Hud Node", Palette::kPassed);
    kit.Label(passed, "Check", UiKit::kCentre, {0, 0}, {58, 58}, 38, "\u2714", true);
    node->unCheck = ahead->ref();
    node->current = current->ref();
    node->finish = passed->ref();
    // Pushed in build order, so index i is the marker numbered i + 1.
    bar->stageNode.push_back(UiKit::RectOf(marker)->ref<engine::RectTransform>());
  }
  return bar;
}
