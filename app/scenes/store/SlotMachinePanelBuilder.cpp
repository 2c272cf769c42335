/*
 * Builds the slot machine's panel in three layers: the price and buy button, the running overlay
 * with its smoke, and the reward panel with its flares and stars. SlotMachineDA gets references to
 * the layers and controls, and both overlays start hidden. The one handler set here is the tap
 * that closes the reward panel; the buy button is just handed over.
 */
#include "app/scenes/store/SlotMachinePanelBuilder.h"

#include <string>

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Gradient.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "metagame/rewardpack/Flare.h"
#include "metagame/rewardpack/Smoke.h"
#include "metagame/rewardpack/Spawner.h"
#include "metagame/store/SlotMachineDA.h"
#include "metagame/store/StoreScreen.h"

using engine::GameObject;

GameObject* SlotMachinePanelBuilder::Build(const UiKit& kit, GameObject* content, StoreScreen* store) {
  GameObject* panel = kit.Panel(content, {0, 200}, {900, 900});
  panel->SetName("SlotMachine");
  panel->AddComponent<engine::Animator>();
  auto* slot = panel->AddComponent<SlotMachineDA>();
  kit.Label(panel, "Title", UiKit::kTop, {0, -110}, {820, 110}, 68, "SLOT MACHINE", true, Palette::kAccent);
  GameObject* pricePill = kit.Node(panel, "Price", UiKit::kCentre, {0, 40}, {360, 110});
  UiKit::Picture(pricePill, "Hud Pill");
  UiKit::Picture(kit.Node(pricePill, "Coin", UiKit::kLeft, {56, 0}, {76, 76}), "Hud Coin");
  slot->priceText = kit.Label(pricePill, "Amount", UiKit::kCentre, {36, 0}, {220, 96}, 52, "", true)
                        ->ref<engine::Text>();
  slot->buyBtn = kit.Button(panel, "BuyButton", UiKit::kBottom, {0, 130}, {380, 130}, "Hud Yellow", "BUY", 56)
                     ->ref<AnimatedButton>();
  slot->storeScreen = store->ref<StoreScreen>();

  // Stretched over the panel after the price and button, and taking the pointer: while it is
  // active, the buy button beneath cannot be pressed.
  GameObject* bg = kit.Stretched(panel, "Running");
  UiKit::Picture(bg, "", Palette::kDim, true);
  // The puff is made once, with its picture, and handed to Smoke as the prototype.
  GameObject* puff = kit.Node(bg, "Puff", UiKit::kCentre, {0, -120}, {80, 80});
  UiKit::Picture(puff, "Reward Puff");
  auto* smoke = bg->AddComponent<Smoke>();
  smoke->smokePrototype = puff->ref();
  smoke->smokeParticlesCount = 6;
  smoke->minHeight = 260;
  smoke->maxHeight = 380;
  smoke->minSize = 60;
  smoke->maxSize = 120;
  smoke->minSpeed = 0.6f;
  smoke->maxSpeed = 1.2f;
  smoke->spawnShift = 60;
  // White at 0.8 alpha fades out to nothing, while the size curve grows from 0.4 to 1.2, passing
  // 0.8 halfway.
  smoke->colorOverRatio = engine::Gradient::Between(engine::Color::White().WithAlpha(0.8f), engine::Color::Clear());
  smoke->sizeOverRatio = engine::AnimationCurve::Linear(0, 0.4f, 1, 1.2f);
  bg->SetActive(false);
  slot->bg = bg->ref();

  // The reward panel: a tap anywhere on it puts it away.
  GameObject* rewardPanel = kit.Stretched(panel, "RewardPanel");
  UiKit::Picture(rewardPanel, "", Palette::kDim, true);
  // The handler holds a Ref and checks it, so it does nothing if the panel is gone. It just hides
  // the panel, which can then be shown again.
  engine::Ref<GameObject> rewardRef = rewardPanel->ref();
  rewardPanel->AddComponent<engine::Button>()->onClick().AddListener([rewardRef] {
    if (GameObject* o = rewardRef.get()) o->SetActive(false);
  });
  // These two flares are part of the panel itself; the stars below come from the spawner.
  for (int i = 0; i < 2; ++i) {
    GameObject* flare = kit.Node(rewardPanel, "Flare" + std::to_string(i), UiKit::kCentre, {0, 0}, {64, 64});
    UiKit::Picture(flare, "Reward Flare");
    flare->AddComponent<Flare>()->maxPositionRadiusVectorLength = 360;
  }
  // Stars that come one by one and each drift their own way.
  GameObject* star = kit.Node(rewardPanel, "Star", UiKit::kCentre, {0, 0}, {96, 96});
  UiKit::Picture(star, "Reward Star");
  star->AddComponent<Flare>()->maxPositionRadiusVectorLength = 360;
  auto* spawner = rewardPanel->AddComponent<Spawner>();
  // The star already has its picture and its Flare when it becomes the prototype. Three are asked
  // for, 0.2 apart.
  spawner->spawnPrototype = star->ref();
  spawner->spawnCount = 3;
  spawner->spawnDelay = 0.2f;
  // Made after the flares and the star, so the reward is drawn over them.
  GameObject* rewardObj = kit.Node(rewardPanel, "Reward", UiKit::kCentre, {0, 0}, {240, 240});
  UiKit::Picture(rewardObj, "Hud Coin");
  rewardPanel->SetActive(false);
  slot->rewardPanel = rewardPanel->ref();
  slot->rewardObj = rewardObj->ref();
  // The overlays were switched off on their own before this, so activating the panel shows the
  // price and the buy button without them.
  panel->SetActive(false);
  return panel;
}
