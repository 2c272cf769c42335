#include "app/scenes/store/StoreBuilder.h"

#include <string>

#include "app/scenes/hud/FreeCoinsBuilder.h"
#include "app/scenes/store/PrizeMachineBuilder.h"
#include "app/scenes/store/RewardWindowBuilder.h"
#include "app/scenes/store/SlotMachinePanelBuilder.h"
#include "app/scenes/store/StoreListBuilder.h"
#include "app/scenes/store/WheelPanelBuilder.h"
#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "metagame/badges/BadgeNoti.h"
#include "metagame/prize/RewardWindow.h"
#include "metagame/prize/SlotMachine.h"
#include "metagame/store/GroupSelectButton.h"
#include "metagame/store/StoreScreen.h"

namespace {

using engine::GameObject;

constexpr float kTabY = -85;        // in the tab band
constexpr float kContentTop = 370;  // from the screen's top
constexpr const char* kTabNormal = "Hud Dark";
constexpr const char* kTabSelected = "Hud Yellow";

// A node stretched across its parent's width, its top `top` below the parent's top.
GameObject* Band(const UiKit& kit, GameObject* parent, const std::string& name, float top, float height,
                 float margin) {
  return kit.Node(parent, name, {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * margin, height});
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

  // The prize machine's panel, then the item list, which fills the content.
  SlotMachine* slot2 = PrizeMachineBuilder::Build(kit, content, store);
  StoreListBuilder::Build(kit, content, root, store);
  // The list's view takes touches: the machine lies over it, so that its button can be pressed.
  slot2->gameObject()->SetSiblingIndex(static_cast<int>(content->children().size()));

  // The machine's lock and its reward window, over the store; the window's close takes input over the
  // lock, which both share so that it lasts from the press until the window closes.
  GameObject* machineLock = kit.Stretched(root, "MachineLock");
  UiKit::Picture(machineLock, "", Palette::kInvisible, true);
  machineLock->SetActive(false);
  slot2->lockScreen = machineLock->ref();
  RewardWindow* window = RewardWindowBuilder::Build(kit, root);
  window->store = store->ref<StoreScreen>();
  window->lockScreen = machineLock->ref();
  slot2->rewardWindow = window->ref<RewardWindow>();

  // The other spin variants' panels, which this build never shows; over the list's touch area, so
  // their buttons take taps when shown.
  store->slotMachine = SlotMachinePanelBuilder::Build(kit, content, store)->ref();
  store->wheelPanel = WheelPanelBuilder::Build(kit, content, store)->ref();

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
