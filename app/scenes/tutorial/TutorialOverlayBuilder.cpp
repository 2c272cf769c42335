/*
 * Builds two separate branches under the canvas: the overlay with its spotlight and swipe arrow,
 * and after it the holder of the banner. Tutorial, on the overlay, receives the rects of the
 * arrow, the ring and the two ends of the ring's path, while the caller gets the overlay, the text
 * and the banner's holder through Parts.
 */
#include "app/scenes/tutorial/TutorialOverlayBuilder.h"

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/tutorial/CutoutMaskUI.h"
#include "gameplay/tutorial/Tutorial.h"

using engine::Color;
using engine::GameObject;

TutorialOverlayBuilder::Parts TutorialOverlayBuilder::Build(const UiKit& kit, GameObject* canvas) {
  Parts parts;
  GameObject* overlay = kit.Stretched(canvas, "Tutorial");
  GameObject* spotlight = kit.Stretched(overlay, "Spotlight");
  // The board shows through the spotlight and the title with the stage bar through the top; the shade
  // dims the rest.
  UiKit::Picture(kit.Node(spotlight, "Hole", UiKit::kCentre, {0, 0}, {820, 940}), "Hud Spot", Color::Clear());
  // Anchored to both top corners with no extra width, it spans the parent's full width and hangs
  // 340 down from the top edge.
  GameObject* title =
      kit.Node(spotlight, "TitleHole", UiKit::kTopLeft, UiKit::kTopRight, {0.5f, 1}, {0, 0}, {0, 340});
  UiKit::Picture(title, "", Color::Clear());
  auto* shade = kit.Stretched(spotlight, "Shade")->AddComponent<CutoutMaskUI>();
  shade->SetColor(Palette::kSpotShade);
  // The shade does not come from Picture, which turns pointer taking off by default, so it is
  // turned off here to let swipes reach the board.
  shade->SetRaycastTarget(false);

  GameObject* anchor = kit.Node(overlay, "Anchor", UiKit::kCentre, {-150, -100}, {0, 0});
  GameObject* arrow = kit.Node(anchor, "Arrow", UiKit::kCentre, {200, 100}, {300, 100});
  UiKit::Picture(arrow, "Hud Tutorial Arrow", Palette::kGuide);
  // The touch ring glides from the arrow's tail to its tip, turning with the arrow.
  GameObject* hand = kit.Node(arrow, "Hand", UiKit::kCentre, {-120, 0}, {96, 96});
  UiKit::Picture(hand, "Hud Touch", Palette::kGuide);
  // Both ends are children of the arrow, so they turn with it. The arrow reaches 150 to each side
  // of its centre: the path starts 30 in from the tail and stops 40 short of the tip.
  GameObject* start = kit.Node(arrow, "Start", UiKit::kCentre, {-120, 0}, {0, 0});
  GameObject* end = kit.Node(arrow, "End", UiKit::kCentre, {110, 0}, {0, 0});
  auto* tutorial = overlay->AddComponent<Tutorial>();
  tutorial->arrow = UiKit::RectOf(arrow)->ref<engine::RectTransform>();
  tutorial->hand = UiKit::RectOf(hand)->ref<engine::RectTransform>();
  tutorial->start = UiKit::RectOf(start)->ref<engine::RectTransform>();
  tutorial->end = UiKit::RectOf(end)->ref<engine::RectTransform>();
  parts.overlay = overlay;

  GameObject* top = kit.Stretched(canvas, "DisableTop");
  // On a canvas 1920 high the banner covers 305 to 455 below the top, ending 35 above the board's
  // hole, which begins at 960 - 470 = 490.
  GameObject* banner = kit.Node(top, "Banner", UiKit::kTop, {0, -380}, {1000, 150});
  UiKit::Picture(banner, "Hud Strip");
  parts.text = kit.Label(banner, "TutorialText", UiKit::kCentre, {0, 0}, {960, 140}, 48,
                         "Swipe to knock every ball off the board!", true);
  parts.disableTop = top;
  return parts;
}
