/*
 * Assembles the wheel panel from kit nodes and gives the store references to the three parts it
 * works with: the spinner, the spin button and the lock screen. The parts are created back to
 * front, from the glow to the lock screen, so the order of the calls is also the order of the
 * layers. The panel and its lock screen are both left inactive.
 */
#include "app/scenes/store/WheelPanelBuilder.h"

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/WheelSpinner.h"
#include "foundation/widgets/AnimatedButton.h"
#include "metagame/rewardpack/Rotator.h"
#include "metagame/store/StoreScreen.h"

using engine::GameObject;

GameObject* WheelPanelBuilder::Build(const UiKit& kit, GameObject* content, StoreScreen* store) {
  GameObject* panel = kit.Node(content, "Wheel", UiKit::kCentre, {0, 0}, {1000, 1300});
  // The glow, wheel, rim and pointer follow both constants: the glow is 980 across and the rim
  // 800, so it frames the wheel by 10 on each side.
  constexpr float kWheelY = 130, kWheelSize = 780;
  GameObject* glow = kit.Node(panel, "Glow", UiKit::kCentre, {0, kWheelY}, {kWheelSize + 200, kWheelSize + 200});
  UiKit::Picture(glow, "Reward Star", engine::Color::White().WithAlpha(0.3f));
  glow->AddComponent<Rotator>()->rotationSpeed = -20;
  GameObject* spinner = kit.Node(panel, "Spinner", UiKit::kCentre, {0, kWheelY}, {kWheelSize, kWheelSize});
  auto* wheel = spinner->AddComponent<engine::WheelSpinner>();
  wheel->discSprite = "Wheel Disc";
  wheel->iconSize = 110;
  wheel->labelSize = 36;
  wheel->pieces = {
      {"Hud Coin", "Coin", 100, 3, Palette::kAccent},   {"Ball 4", "Ball", 1, 1, Palette::kWheelBlue},
      {"Hud Piece", "Puzzle", 1, 2, Palette::kPassed},  {"Obstacle 1", "Obstacle", 1, 1, Palette::kDanger},
      {"Hud Coin", "Coin", 200, 2, Palette::kWheelPurple}, {"Hole 1", "Hole", 1, 1, Palette::kWheelBlue},
  };
  store->wheel = wheel->ref<engine::WheelSpinner>();
  UiKit::Picture(kit.Node(panel, "Rim", UiKit::kCentre, {0, kWheelY}, {kWheelSize + 20, kWheelSize + 20}),
                 "Wheel Rim");
  UiKit::Picture(kit.Node(panel, "Hub", UiKit::kCentre, {0, kWheelY}, {140, 140}), "Wheel Hub");
  // Centred 10 above the wheel's upper edge, at 130 + 390 + 10 = 530; being 90 high, it reaches 35
  // into the wheel.
  GameObject* pointer = kit.Node(panel, "Pointer", UiKit::kCentre, {0, kWheelY + kWheelSize / 2 + 10}, {90, 90});
  UiKit::Picture(pointer, "Wheel Pointer");
  pointer->transform().SetLocalRotation(180);  // pointing down at the piece on top

  store->spinBtn = kit.Button(panel, "SpinButton", UiKit::kBottom, {0, 110}, {380, 130}, "Hud Green", "SPIN", 56)
                       ->ref<AnimatedButton>();
  // Created last to lie over the spin button: while active, its invisible picture takes the
  // touches.
  GameObject* lock = kit.Stretched(panel, "LockScreen");
  UiKit::Picture(lock, "", Palette::kInvisible, true);
  lock->SetActive(false);
  store->lockScreen = lock->ref();
  panel->SetActive(false);
  return panel;
}
