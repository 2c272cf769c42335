/*
 * Builds the prize machine's panel and wires it to the store. Build makes the panel and title,
 * then Machine adds the parts in drawing order: glass, chute, shadow, carriers, play button and
 * price. Ball and Wall fill the glass with physics bodies that live in world units around
 * kMachineWorld, while all the visible parts are laid out in canvas units. Links that outlast the
 * build are held as Refs, and the handlers check them before use.
 */
#include "app/scenes/store/PrizeMachineBuilder.h"

#include <string>

#include "app/scenes/store/BodyOnCanvas.h"
#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/widgets/AnimatedButton.h"
#include "metagame/prize/CarrierCover.h"
#include "metagame/prize/CarrierPulse.h"
#include "metagame/prize/ItemSpin.h"
#include "metagame/prize/SlotMachine.h"
#include "metagame/store/StoreScreen.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Ties the two scales together: the glass's walls are sized by dividing by it, and the balls are
// drawn by multiplying by it. With different values the balls would seem to stop short of the
// glass's edge or pass it.
constexpr float kPixelsPerUnit = 70;
// The machine's balls live far from the board, so the two never meet on the physics world.
constexpr Vec2 kMachineWorld{1000, 0};

// A ball of the machine: a dynamic circle body drawn as a ball skin inside the glass.
void Ball(const UiKit& kit, GameObject* glass, int i, Vec2 at) {
  GameObject* o = kit.Node(glass, "Ball" + std::to_string(i), UiKit::kCentre, {0, 0}, {68, 68});
  // Ten skins go round, so balls 10 to 13 repeat skins 0 to 3.
  UiKit::Picture(o, "Ball " + std::to_string(i % 10));
  // The offset added here is the origin BodyOnCanvas takes off again, so the two must match: a
  // ball set at (-4, -3.6) is drawn at (-280, -252) from the glass's centre.
  o->transform().SetLocalPosition({kMachineWorld.x + at.x, kMachineWorld.y + at.y, 0});
  // 0.48 units is a 67.2 wide circle on the canvas, just inside the 68 wide picture, so balls that
  // touch in the physics also look as if they touch.
  o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.48f);
  o->AddComponent<engine::Rigidbody2D>();
  auto* view = o->AddComponent<BodyOnCanvas>();
  view->origin = kMachineWorld;
  view->pixelsPerUnit = kPixelsPerUnit;
}

// A static wall of the glass, in world units from the glass's centre.
void Wall(const UiKit& kit, GameObject* glass, const std::string& name, Vec2 at, Vec2 size) {
  // A wall has no picture and no BodyOnCanvas: it exists for the physics, and the glass's own
  // picture shows where it stands.
  GameObject* o = kit.engine().CreateObject(name, glass);
  o->transform().SetLocalPosition({kMachineWorld.x + at.x, kMachineWorld.y + at.y, 0});
  o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::Rigidbody2D::BodyType::Static);
}

// The prize machine on its panel: the glass of balls, the chute the carriers drop along, the shadow,
// the play button with the price.
SlotMachine* Machine(const UiKit& kit, GameObject* panel, StoreScreen* store) {
  auto* machine = panel->AddComponent<SlotMachine>();
  machine->parent = store->ref<StoreScreen>();
  GameObject* body = kit.Node(panel, "Body", UiKit::kCentre, {0, 0}, {900, 1300});
  // The parts below hang under body, so whatever moves or scales item takes them along; the title
  // is on the panel and stays.
  machine->item = UiKit::RectOf(body)->ref<engine::RectTransform>();

  constexpr float glassW = 700, glassH = 600;
  GameObject* glass = kit.Node(body, "Glass", UiKit::kCentre, {0, 230}, {glassW, glassH});
  UiKit::Picture(glass, "Hud Panel", engine::Color{0.55f, 0.7f, 1.0f, 0.35f});
  // The glass is 10 by about 8.57 units. Each wall is 1 thick and centred half a unit outside, so
  // its inner face lies on the glass's edge: the floor's centre is at about -4.79 and its top at
  // -4.29. The extra 2 in length closes the corners.
  const float w = glassW / kPixelsPerUnit, h = glassH / kPixelsPerUnit;
  Wall(kit, glass, "Floor", {0, -h / 2 - 0.5f}, {w + 2, 1});
  Wall(kit, glass, "Roof", {0, h / 2 + 0.5f}, {w + 2, 1});
  Wall(kit, glass, "LeftWall", {-w / 2 - 0.5f, 0}, {1, h + 2});
  Wall(kit, glass, "RightWall", {w / 2 + 0.5f, 0}, {1, h + 2});
  // Two rows of seven: ball 0 starts at (-4, -3.6) and ball 13 at (2.6, -2.5). The step of 1.1 is
  // more than a ball's diameter of 0.96, so none overlap at the start.
  for (int i = 0; i < 14; ++i)
    Ball(kit, glass, i, {-4.0f + 1.1f * static_cast<float>(i % 7), -3.6f + 1.1f * static_cast<float>(i / 7)});

  // The chute: the carriers fall from under the glass to the tray.
  GameObject* start = kit.Node(body, "DropStart", UiKit::kCentre, {0, -110}, {10, 10});
  GameObject* end = kit.Node(body, "DropEnd", UiKit::kCentre, {0, -330}, {10, 10});
  machine->startDropPosition = start->ref();
  machine->endDropPosition = end->ref();
  // Made before the carriers, so that they are drawn over it.
  engine::Image* shadow = UiKit::Picture(kit.Node(body, "Shadow", UiKit::kCentre, {0, -400}, {200, 50}), "Hud Shadow");
  machine->shadow = shadow->ref<engine::Image>();
  for (int i = 0; i < 3; ++i) {
    GameObject* carrier = kit.Node(body, "Carrier" + std::to_string(i), UiKit::kCentre, {0, -110}, {170, 170});
    UiKit::Picture(carrier, "Hud Round", i == 1 ? Palette::kPassed : Palette::kAccent);
    auto* spin = carrier->AddComponent<ItemSpin>();
    engine::Image* icon = UiKit::Picture(kit.Node(carrier, "Icon", UiKit::kCentre, {0, 8}, {110, 110}), "");
    icon->SetPreserveAspect(true);
    spin->icon = icon->ref<engine::Image>();
    spin->name = kit.Label(carrier, "Label", UiKit::kBottom, {0, 2}, {170, 44}, 34, "", true)->ref<engine::Text>();
    // While it drops the carrier wears a capsule of its own; the prize shows once the window has it.
    GameObject* capsule = kit.Node(carrier, "Capsule", UiKit::kCentre, {0, 0}, {150, 150});
    UiKit::Picture(capsule, "Prize Capsule");
    // The capsule is the carrier's last child and at 150 wide hides the 110 wide icon behind it.
    // The cover needs both sides: what to take away and what to show.
    auto* cover = carrier->AddComponent<CarrierCover>();
    cover->cover = capsule->ref();
    cover->prize = {icon->gameObject()->ref(), spin->name->gameObject()->ref()};
    // The reward window plays "Get reward" when the carrier reaches the target: a swell shows it.
    carrier->AddComponent<engine::Animator>()->SetController(CarrierPulse::States(0.3f));
    carrier->AddComponent<CarrierPulse>();
    machine->options.push_back({carrier->ref()});
  }
  // The event brings no argument, so the covers of all the options are lifted, not just that of
  // the carrier that fell. The machine, a carrier or its cover may be gone by then, so each is
  // checked.
  machine->onRewardDroppedOff.AddListener([machine = machine->ref<SlotMachine>()] {
    if (SlotMachine* m = machine.get())
      for (const SlotMachine::Option& option : m->options)
        if (GameObject* o = option.Visuals.get())
          if (auto* cover = o->GetComponent<CarrierCover>()) cover->Uncover();
  });
  machine->minShuffleSpeed = 6;
  machine->maxShuffleSpeed = 10;
  // The curves take start time, start value, end time and end value: the power falls from 1 to
  // 0.5, and the shadow's alpha grows from 0 to 0.6, with 0.3 at the middle of the drop.
  machine->powerOverIteration = engine::AnimationCurve::Linear(0, 1, 1, 0.5f);
  machine->dropAnimationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  machine->shadowAlphaOverDrop = engine::AnimationCurve::Linear(0, 0, 1, 0.6f);
  machine->shuffleSource = panel->AddComponent<engine::AudioSource>()->ref<engine::AudioSource>();
  // The sound is optional: with no AudioManager or no clip library, hitSound keeps its default.
  if (AudioManager* audio = AudioManager::Instance(); audio && audio->clips) machine->hitSound = audio->clips->Find("Knock");

  AnimatedButton* play = kit.Button(body, "PlayButton", UiKit::kBottom, {-120, 90}, {360, 130}, "Hud Green", "PLAY", 60);
  engine::Ref<SlotMachine> self = machine->ref<SlotMachine>();
  play->onClick().AddListener([self] {
    if (SlotMachine* m = self.get()) m->Engage();
  });
  GameObject* pricePill = kit.Node(body, "Price", UiKit::kBottom, {200, 90}, {260, 110});
  UiKit::Picture(pricePill, "Hud Pill");
  UiKit::Picture(kit.Node(pricePill, "Coin", UiKit::kLeft, {50, 0}, {70, 70}), "Hud Coin");
  store->spinPrice =
      kit.Label(pricePill, "SpinPrice", UiKit::kCentre, {30, 0}, {180, 96}, 52, "100", true)->ref<engine::Text>();
  return machine;
}

}  // namespace

SlotMachine* PrizeMachineBuilder::Build(const UiKit& kit, GameObject* content, StoreScreen* store) {
  GameObject* panel = kit.Panel(content, {0, 60}, {960, 1400});
  panel->SetName("PrizeMachine");
  kit.Label(panel, "Title", UiKit::kTop, {0, -90}, {820, 110}, 68, "PRIZE MACHINE", true, Palette::kAccent);
  SlotMachine* machine = Machine(kit, panel, store);
  // The store gets the panel and the caller the machine, whose lockScreen and rewardWindow are
  // still to be set.
  store->slotMachine2 = panel->ref();
  return machine;
}
