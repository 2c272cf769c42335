#include "app/scenes/store/StoreBuilder.h"

#include <string>

#include "app/scenes/hud/FreeCoinsBuilder.h"
#include "app/scenes/store/BodyOnCanvas.h"
#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/anim/Animator.h"
#include "engine/math/Gradient.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/WheelSpinner.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/audio/AudioManager.h"
#include "metagame/badges/BadgeNoti.h"
#include "metagame/prize/CarrierCover.h"
#include "metagame/prize/CarrierPulse.h"
#include "metagame/prize/ItemSpin.h"
#include "metagame/prize/RewardWindow.h"
#include "metagame/prize/SlotMachine.h"
#include "metagame/rewardpack/Flare.h"
#include "metagame/rewardpack/Rotator.h"
#include "metagame/rewardpack/Smoke.h"
#include "metagame/rewardpack/Spawner.h"
#include "metagame/store/CellCategrory.h"
#include "metagame/store/CellItemStore.h"
#include "metagame/store/GroupSelectButton.h"
#include "metagame/store/ItemStore.h"
#include "metagame/store/ListController.h"
#include "metagame/store/SlotMachineDA.h"
#include "metagame/store/StoreScreen.h"
#include "sdk/ads/AdNetwork.h"

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kTabY = -85;        // in the tab band
constexpr float kContentTop = 370;  // from the screen's top
constexpr const char* kTabNormal = "Hud Dark";
constexpr const char* kTabSelected = "Hud Yellow";

// A node stretched across its parent's width, its top `top` below the parent's top.
GameObject* Band(const UiKit& kit, GameObject* parent, const std::string& name, float top, float height,
                 float margin) {
  return kit.Node(parent, name, {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * margin, height});
}

// One item slot: its card and picture, the marks over them, and the buy button with the price under.
ItemStore* Slot(const UiKit& kit, GameObject* row, int place) {
  GameObject* o = kit.Node(row, "Item" + std::to_string(place), UiKit::kCentre, {(place - 1) * 340.0f, 52},
                           {ItemStore::kSlotSize, ItemStore::kSlotSize});
  UiKit::Picture(o, "Hud Slot");
  auto* slot = o->AddComponent<ItemStore>();
  engine::Image* icon = UiKit::Picture(kit.Node(o, "Icon", UiKit::kCentre, {0, 0}, {200, 200}), "");
  icon->SetPreserveAspect(true);
  slot->icon = icon->ref<engine::Image>();
  GameObject* method = kit.Node(o, "Method", UiKit::kTop, {0, -20}, {200, 40});
  method->SetActive(false);
  slot->method.push_back(method->ref());

  // The lock dims the picture and keeps its "?" small in a corner, where the equipped mark goes.
  GameObject* lock = kit.Node(o, "Locked", UiKit::kCentre, {0, 0}, {256, 256});
  UiKit::Picture(lock, "Hud Slot", Palette::kLockShade);
  GameObject* glyph = kit.Node(lock, "Glyph", UiKit::kTopRight, {-28, -28}, {72, 72});
  UiKit::Picture(glyph, "Hud Round");
  kit.Label(glyph, "Mark", UiKit::kCentre, {0, 0}, {72, 72}, 44, "?", true, Palette::kSoft);
  slot->locked = lock->ref();
  GameObject* mark = kit.Node(o, "Equiped", UiKit::kTopRight, {-28, -28}, {72, 72});
  UiKit::Picture(mark, "Hud Green");
  kit.Label(mark, "Check", UiKit::kCentre, {0, 0}, {72, 72}, 44, "\u2714", true);
  slot->equipedImage = mark->ref();

  // Tapping an owned item equips it: the whole card is its button.
  GameObject* equip = kit.Node(o, "EquipButton", UiKit::kCentre, {0, 0}, {256, 256});
  UiKit::Picture(equip, "", Palette::kInvisible, true);
  slot->equipBtn = equip->AddComponent<engine::Button>()->ref<engine::Button>();

  // Tapping an item for sale buys it: the card and the price pill under it are one button, over the
  // equip button, so that a reused slot never equips what the player lacks.
  GameObject* buyArea = kit.Node(o, "BuyButton", UiKit::kCentre, {0, 0}, {256, 256});
  UiKit::Picture(buyArea, "", Palette::kInvisible, true);
  auto* buy = buyArea->AddComponent<AnimatedButton>();
  GameObject* pill = kit.Node(buyArea, "Pill", UiKit::kBottom, {0, -80}, {260, 84});
  UiKit::Picture(pill, "Hud Yellow", engine::Color::White(), true);
  UiKit::Picture(kit.Node(pill, "Coin", UiKit::kLeft, {34, 0}, {48, 48}), "Hud Coin");
  slot->button = buy->ref<AnimatedButton>();
  // The price is not on the buy button: the locked look shows "Locked" without the button.
  slot->price =
      kit.Label(o, "Price", UiKit::kBottom, {0, -80}, {200, 80}, 42, "", true)->ref<engine::Text>();
  return slot;
}

GameObject* RowTemplate(const UiKit& kit) {
  GameObject* t = kit.engine().CreateTemplate("RowCell");
  t->AddComponent<engine::RectTransform>()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0},
                                                {0, ListController::kRowSize});
  auto* cell = t->AddComponent<CellItemStore>();
  for (int i = 0; i < RowData::kPlaces; ++i) cell->itemStore[i] = Slot(kit, t, i)->ref<ItemStore>();
  return t;
}

GameObject* HeaderTemplate(const UiKit& kit) {
  GameObject* t = kit.engine().CreateTemplate("HeaderCell");
  t->AddComponent<engine::RectTransform>()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0},
                                                {0, ListController::kHeaderSize});
  auto* cell = t->AddComponent<CellCategrory>();
  engine::Text* title =
      kit.Label(t, "Category", UiKit::kLeft, {400, -6}, {760, 80}, 50, "", true, Palette::kAccent);
  title->SetAlignment(engine::Text::Alignment::MiddleLeft);
  cell->categoryText = title->ref<engine::Text>();
  return t;
}

// A tab: its glyph over its caption, and a hidden badge dot in its corner.
AnimatedButton* Tab(const UiKit& kit, GameObject* parent, const std::string& name, float x,
                    const std::string& glyph, const std::string& caption, engine::Ref<GameObject>* dot) {
  AnimatedButton* tab = kit.Button(parent, name, UiKit::kTop, {x, kTabY}, {196, 150}, kTabNormal);
  kit.Label(tab->gameObject(), "Glyph", UiKit::kCentre, {0, 20}, {180, 80}, 60, glyph, true);
  kit.Label(tab->gameObject(), "Caption", UiKit::kCentre, {0, -44}, {190, 44}, 32, caption, true);
  if (dot) {
    GameObject* badge = kit.Node(tab->gameObject(), "Badge", UiKit::kTopRight, {-14, -14}, {46, 46});
    UiKit::Picture(badge, "Hud Badge");
    badge->SetActive(false);
    *dot = badge->ref();
  }
  return tab;
}

constexpr float kPixelsPerUnit = 70;
// The machine's balls live far from the board, so the two never meet on the physics world.
constexpr Vec2 kMachineWorld{1000, 0};

// A ball of the machine: a dynamic circle body drawn as a ball skin inside the glass.
void Ball(const UiKit& kit, GameObject* glass, int i, Vec2 at) {
  GameObject* o = kit.Node(glass, "Ball" + std::to_string(i), UiKit::kCentre, {0, 0}, {68, 68});
  UiKit::Picture(o, "Ball " + std::to_string(i % 10));
  o->transform().SetLocalPosition({kMachineWorld.x + at.x, kMachineWorld.y + at.y, 0});
  o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.48f);
  o->AddComponent<engine::Rigidbody2D>();
  auto* view = o->AddComponent<BodyOnCanvas>();
  view->origin = kMachineWorld;
  view->pixelsPerUnit = kPixelsPerUnit;
}

// A static wall of the glass, in world units from the glass's centre.
void Wall(const UiKit& kit, GameObject* glass, const std::string& name, Vec2 at, Vec2 size) {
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
  machine->item = UiKit::RectOf(body)->ref<engine::RectTransform>();

  constexpr float glassW = 700, glassH = 600;
  GameObject* glass = kit.Node(body, "Glass", UiKit::kCentre, {0, 230}, {glassW, glassH});
  UiKit::Picture(glass, "Hud Panel", engine::Color{0.55f, 0.7f, 1.0f, 0.35f});
  const float w = glassW / kPixelsPerUnit, h = glassH / kPixelsPerUnit;
  Wall(kit, glass, "Floor", {0, -h / 2 - 0.5f}, {w + 2, 1});
  Wall(kit, glass, "Roof", {0, h / 2 + 0.5f}, {w + 2, 1});
  Wall(kit, glass, "LeftWall", {-w / 2 - 0.5f, 0}, {1, h + 2});
  Wall(kit, glass, "RightWall", {w / 2 + 0.5f, 0}, {1, h + 2});
  for (int i = 0; i < 14; ++i)
    Ball(kit, glass, i, {-4.0f + 1.1f * static_cast<float>(i % 7), -3.6f + 1.1f * static_cast<float>(i / 7)});

  // The chute: the carriers fall from under the glass to the tray.
  GameObject* start = kit.Node(body, "DropStart", UiKit::kCentre, {0, -110}, {10, 10});
  GameObject* end = kit.Node(body, "DropEnd", UiKit::kCentre, {0, -330}, {10, 10});
  machine->startDropPosition = start->ref();
  machine->endDropPosition = end->ref();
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
    auto* cover = carrier->AddComponent<CarrierCover>();
    cover->cover = capsule->ref();
    cover->prize = {icon->gameObject()->ref(), spin->name->gameObject()->ref()};
    // The reward window plays "Get reward" when the carrier reaches the target: a swell shows it.
    carrier->AddComponent<engine::Animator>()->SetController(CarrierPulse::States(0.3f));
    carrier->AddComponent<CarrierPulse>();
    machine->options.push_back({carrier->ref()});
  }
  machine->onRewardDroppedOff.AddListener([machine = machine->ref<SlotMachine>()] {
    if (SlotMachine* m = machine.get())
      for (const SlotMachine::Option& option : m->options)
        if (GameObject* o = option.Visuals.get())
          if (auto* cover = o->GetComponent<CarrierCover>()) cover->Uncover();
  });
  machine->minShuffleSpeed = 6;
  machine->maxShuffleSpeed = 10;
  machine->powerOverIteration = engine::AnimationCurve::Linear(0, 1, 1, 0.5f);
  machine->dropAnimationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  machine->shadowAlphaOverDrop = engine::AnimationCurve::Linear(0, 0, 1, 0.6f);
  machine->shuffleSource = panel->AddComponent<engine::AudioSource>()->ref<engine::AudioSource>();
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

// The reward window: closed (alpha 0, no input) until a play hands it the dropped carrier.
RewardWindow* Window(const UiKit& kit, GameObject* root) {
  GameObject* o = kit.Stretched(root, "RewardWindow");
  auto* window = o->AddComponent<RewardWindow>();
  auto* group = o->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  group->SetInteractable(false);
  group->SetBlocksRaycasts(false);
  window->group = group->ref<engine::CanvasGroup>();
  UiKit::Picture(o, "", Palette::kDim, true);
  GameObject* shine = kit.Node(o, "Shine", UiKit::kCentre, {0, 150}, {760, 760});
  UiKit::Picture(shine, "Hud Glow");
  auto* shineGroup = shine->AddComponent<engine::CanvasGroup>();
  shineGroup->SetAlpha(0);
  shineGroup->SetBlocksRaycasts(false);
  window->shineGroup = shineGroup->ref<engine::CanvasGroup>();
  kit.Label(o, "Title", UiKit::kCentre, {0, 620}, {900, 120}, 80, "YOU GOT", true, Palette::kAccent);
  GameObject* target = kit.Node(o, "Target", UiKit::kCentre, {0, 150}, {10, 10});
  target->transform().SetLocalScale({2.4f, 2.4f, 1});
  window->rewardTargetPosition = target->ref();
  GameObject* flares = kit.Node(o, "Flares", UiKit::kCentre, {0, 150}, {700, 700});
  for (int i = 0; i < 4; ++i)
    kit.Label(flares, "Flare" + std::to_string(i), UiKit::kCentre,
              {(i % 2 ? 1.0f : -1.0f) * 280, (i / 2 ? 1.0f : -1.0f) * 260}, {120, 120}, 90, "\u2726", true,
              Palette::kAccent);
  flares->SetActive(false);
  window->flares = flares->ref();
  // Below the tray the carrier flies up from, so nothing of the reveal passes over it.
  AnimatedButton* close = kit.Button(o, "CloseButton", UiKit::kCentre, {0, -640}, {380, 130}, "Hud Green", "CLAIM", 60);
  engine::Ref<RewardWindow> self = window->ref<RewardWindow>();
  close->onClick().AddListener([self] {
    if (RewardWindow* w = self.get()) w->Hide();
  });
  return window;
}

// The simple slot machine: its price and buy button; an overlay with rising smoke while it runs; and
// its reward panel, where drifting stars come one by one among flares.
GameObject* SlotMachinePanel(const UiKit& kit, GameObject* content, StoreScreen* store) {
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

  GameObject* bg = kit.Stretched(panel, "Running");
  UiKit::Picture(bg, "", Palette::kDim, true);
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
  smoke->colorOverRatio = engine::Gradient::Between(engine::Color::White().WithAlpha(0.8f), engine::Color::Clear());
  smoke->sizeOverRatio = engine::AnimationCurve::Linear(0, 0.4f, 1, 1.2f);
  bg->SetActive(false);
  slot->bg = bg->ref();

  // The reward panel: a tap anywhere on it puts it away.
  GameObject* rewardPanel = kit.Stretched(panel, "RewardPanel");
  UiKit::Picture(rewardPanel, "", Palette::kDim, true);
  engine::Ref<GameObject> rewardRef = rewardPanel->ref();
  rewardPanel->AddComponent<engine::Button>()->onClick().AddListener([rewardRef] {
    if (GameObject* o = rewardRef.get()) o->SetActive(false);
  });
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
  spawner->spawnPrototype = star->ref();
  spawner->spawnCount = 3;
  spawner->spawnDelay = 0.2f;
  GameObject* rewardObj = kit.Node(rewardPanel, "Reward", UiKit::kCentre, {0, 0}, {240, 240});
  UiKit::Picture(rewardObj, "Hud Coin");
  rewardPanel->SetActive(false);
  slot->rewardPanel = rewardPanel->ref();
  slot->rewardObj = rewardObj->ref();
  panel->SetActive(false);
  return panel;
}

// The spin wheel: turning rays, the rim, the wheel of six pieces with the pointer over its top, and
// the spin button; the lock screen covers it while it turns.
GameObject* WheelPanel(const UiKit& kit, GameObject* content, StoreScreen* store) {
  GameObject* panel = kit.Node(content, "Wheel", UiKit::kCentre, {0, 0}, {1000, 1300});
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
  GameObject* pointer = kit.Node(panel, "Pointer", UiKit::kCentre, {0, kWheelY + kWheelSize / 2 + 10}, {90, 90});
  UiKit::Picture(pointer, "Wheel Pointer");
  pointer->transform().SetLocalRotation(180);  // pointing down at the piece on top

  store->spinBtn = kit.Button(panel, "SpinButton", UiKit::kBottom, {0, 110}, {380, 130}, "Hud Green", "SPIN", 56)
                       ->ref<AnimatedButton>();
  GameObject* lock = kit.Stretched(panel, "LockScreen");
  UiKit::Picture(lock, "", Palette::kInvisible, true);
  lock->SetActive(false);
  store->lockScreen = lock->ref();
  panel->SetActive(false);
  return panel;
}

}  // namespace

GameObject* StoreBuilder::Build(const UiKit& kit, GameObject* parent, BadgeNoti* badges) {
  GameObject* root = kit.Stretched(parent, "Store");
  UiKit::Picture(root, "", Palette::kStoreBackground, true);
  auto* store = root->AddComponent<StoreScreen>();
  store->screenName = "SHOP";

  // The top bar.
  store->backBtn =
      kit.IconButton(root, "BackButton", UiKit::kTopLeft, {90, -95}, "\u2190", "")->ref<AnimatedButton>();
  store->screenNameText =
      kit.Label(root, "Title", UiKit::kTop, {0, -95}, {360, 110}, 68, "", true, Palette::kAccent)
          ->ref<engine::Text>();
  GameObject* coins = kit.Node(root, "Coins", UiKit::kTopRight, {-190, -95}, {320, 104});
  UiKit::Picture(coins, "Hud Pill");
  UiKit::Picture(kit.Node(coins, "Icon", UiKit::kLeft, {50, 0}, {76, 76}), "Hud Coin");
  engine::Text* gold = kit.Label(coins, "Gold", UiKit::kLeft, {168, 0}, {150, 96}, 48, "0", true);
  gold->SetAlignment(engine::Text::Alignment::MiddleLeft);
  store->gold = gold->ref<engine::Text>();
  store->addCoinBtn =
      kit.Button(coins, "AddCoinButton", {1, 0.5f}, {-46, 0}, {76, 76}, "Hud Plus")->ref<AnimatedButton>();

  // The tabs, by the store's tab index: 0 the prize machine, then the item types 1 ball, 3 board
  // theme, 4 obstacle, 5 hole. Index 2 (the trail type, which has no items) is kept off the row.
  engine::Ref<GameObject> spinDot, ballDot, themeDot, obstacleDot, holeDot;
  GameObject* tabs = Band(kit, root, "Tabs", 180, 170, 0);
  const float step = 206;
  store->menuBtn[0] =
      Tab(kit, tabs, "MachineTab", -2 * step, "\u2605", "PRIZE", &spinDot)->ref<AnimatedButton>();
  store->menuBtn[1] = Tab(kit, tabs, "BallTab", -step, "\u25CF", "BALL", &ballDot)->ref<AnimatedButton>();
  AnimatedButton* trail = Tab(kit, tabs, "TrailTab", 0, "~", "TRAIL", nullptr);
  trail->gameObject()->SetActive(false);
  store->menuBtn[2] = trail->ref<AnimatedButton>();
  store->menuBtn[3] = Tab(kit, tabs, "MapTab", 0, "\u25A6", "BOARD", &themeDot)->ref<AnimatedButton>();
  store->menuBtn[4] =
      Tab(kit, tabs, "ObstacleTab", step, "\u25A0", "BLOCK", &obstacleDot)->ref<AnimatedButton>();
  store->menuBtn[5] = Tab(kit, tabs, "HoleTab", 2 * step, "\u25CE", "HOLE", &holeDot)->ref<AnimatedButton>();
  if (badges) {
    badges->badgeSpin = spinDot;
    badges->badgeBall = ballDot;
    badges->badgeTheme = themeDot;
    badges->badgeObs = obstacleDot;
    badges->badgeTrap = holeDot;
  }

  GameObject* groupObject = kit.engine().CreateObject("GroupSelect", root);
  auto* group = groupObject->AddComponent<GroupSelectButton>();
  group->normal = kTabNormal;
  group->Select = kTabSelected;
  // The fifth highlighted tab is the one every opening shows: the prize machine.
  group->buttons = {store->menuBtn[1], store->menuBtn[3], store->menuBtn[4], store->menuBtn[5],
                    store->menuBtn[0]};
  store->groupSelect = group->ref<GroupSelectButton>();

  // The content under the tabs.
  const float contentHeight = 1920 - kContentTop - 40;
  GameObject* content = Band(kit, root, "Content", kContentTop, contentHeight, 20);

  GameObject* machine = kit.Panel(content, {0, 60}, {960, 1400});
  machine->SetName("PrizeMachine");
  kit.Label(machine, "Title", UiKit::kTop, {0, -90}, {820, 110}, 68, "PRIZE MACHINE", true, Palette::kAccent);
  SlotMachine* slot2 = Machine(kit, machine, store);
  store->slotMachine2 = machine->ref();

  // The item list fills the content; its cells are made from two templates.
  GameObject* view = kit.Stretched(content, "List");
  UiKit::Picture(view, "", Palette::kInvisible, true);
  auto* scroller = view->AddComponent<engine::ScrollList>();
  // The banner lies over the list's bottom: the last row scrolls up clear of it.
  scroller->SetBottomPadding(sdk::AdNetwork::kBannerHeight);
  auto* list = kit.engine().CreateObject("ListController", root)->AddComponent<ListController>();
  list->myScroller = scroller->ref<engine::ScrollList>();
  list->itemStoreTemplate = RowTemplate(kit)->ref();
  list->headerCellViewTemplate = HeaderTemplate(kit)->ref();
  list->store = store->ref<StoreScreen>();
  store->listController = list->ref<ListController>();
  // The list's view takes touches: the machine lies over it, so that its button can be pressed.
  machine->SetSiblingIndex(static_cast<int>(content->children().size()));

  // The machine's lock and its reward window, over the store; the window's close takes input over the
  // lock, which both share so that it lasts from the press until the window closes.
  GameObject* machineLock = kit.Stretched(root, "MachineLock");
  UiKit::Picture(machineLock, "", Palette::kInvisible, true);
  machineLock->SetActive(false);
  slot2->lockScreen = machineLock->ref();
  RewardWindow* window = Window(kit, root);
  window->store = store->ref<StoreScreen>();
  window->lockScreen = machineLock->ref();
  slot2->rewardWindow = window->ref<RewardWindow>();

  // The other spin variants' panels, which this build never shows; over the list's touch area, so
  // their buttons take taps when shown.
  store->slotMachine = SlotMachinePanel(kit, content, store)->ref();
  store->wheelPanel = WheelPanel(kit, content, store)->ref();

  // The add-coins offer, over everything.
  FreeCoinsBuilder::Offer offer = FreeCoinsBuilder::BuildOffer(kit, root);
  engine::Ref<StoreScreen> self = store->ref<StoreScreen>();
  offer.watch->onClick().AddListener([self] {
    if (StoreScreen* s = self.get()) s->WatchAdEarnCoin();
  });
  offer.close->onClick().AddListener([self] {
    if (StoreScreen* s = self.get()) s->CloseRewardCoin();
  });
  store->reward = offer.root->ref();
  store->rewardName = offer.amount->ref<engine::Text>();

  root->SetActive(false);
  return root;
}
