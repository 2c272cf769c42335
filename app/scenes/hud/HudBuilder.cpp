/*
 * Builds the HUD tree under a canvas and wires it into one UIGamePlay component, mostly by storing
 * references in its fields. Controls that vanish during the tutorial go under "InGame"; the title,
 * stage bar, hint strip and screens hang from the root, so hiding "InGame" leaves them alone. The
 * order of the calls matters where one result feeds the next: the badges need the four meta
 * buttons, the store needs the badges, and the settings popup needs its backdrop. The sync button
 * is not stored in the HUD but returned to the caller.
 */
#include "app/scenes/hud/HudBuilder.h"

#include <string>

#include "app/scenes/hud/BadgeBuilder.h"
#include "app/scenes/hud/DailyRewardBuilder.h"
#include "app/scenes/hud/FreeCoinsBuilder.h"
#include "app/scenes/hud/HintStripBuilder.h"
#include "app/scenes/hud/AchieveBuilder.h"
#include "app/scenes/hud/RestartConfirmBuilder.h"
#include "app/scenes/hud/SettingBuilder.h"
#include "app/scenes/hud/StageBarBuilder.h"
#include "app/scenes/hud/TaskScreenBuilder.h"
#include "app/scenes/store/StoreBuilder.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/hud/StageUI.h"
#include "gameplay/hud/UIGamePlay.h"
#include "metagame/calendar/DailyRewardSreen.h"
#include "metagame/puzzle/AchieveScreen.h"
#include "metagame/settings/Setting.h"
#include "metagame/store/StoreScreen.h"
#include "metagame/tasks/TaskScreen.h"
#include "sdk/ads/AdNetwork.h"

namespace {

using engine::GameObject;

// The HUD's side of a screen it opens: the screen component on object.
template <class Screen>
engine::Ref<HudScreen> StepsOf(GameObject* object) {
  // The component must already be on object, since the result of GetComponent is used without a
  // test. The returned Ref<Screen> converts to Ref<HudScreen>, so Screen has to be a complete type
  // here. The word "template" is required because ref is a member template called on a dependent
  // type.
  return object->GetComponent<Screen>()->template ref<Screen>();
}

// An offer at the bottom, above the banner's strip: a glyph over its caption, with the video badge when
// an ad pays for it.
AnimatedButton* OfferButton(const UiKit& kit, GameObject* parent, const std::string& name, float x,
                            const std::string& sprite, const std::string& glyph, const std::string& caption,
                            bool ad) {
  // Low enough to leave the margin under the tallest board free.
  AnimatedButton* button =
      kit.Button(parent, name, UiKit::kBottom, {x, sdk::AdNetwork::kBannerHeight + 78}, {220, 140}, sprite);
  // Glyph and caption are two labels on the button, so each has its own size (62 and 36) and its
  // own place, 20 above and 40 below the centre.
  GameObject* o = button->gameObject();
  kit.Label(o, "Glyph", UiKit::kCentre, {0, 20}, {200, 76}, 62, glyph, true);
  kit.Label(o, "Caption", UiKit::kCentre, {0, -40}, {210, 46}, 36, caption, true);
  if (ad) kit.AdBadge(o, 16, 58);
  return button;
}

}  // namespace

HudBuilder::Parts HudBuilder::Build(const UiKit& kit, GameObject* canvas) {
  Parts parts;
  GameObject* root = kit.Stretched(canvas, "UIGamePlay");
  // The component is added before the children, because the lines below write into its fields and
  // two of the screen builders take it as an argument.
  auto* hud = root->AddComponent<UIGamePlay>();
  parts.hud = hud;

  // Seen in every level, the tutorial's included.
  // Wide enough for "LEVEL 150" between the settings button and the coins.
  hud->levelText = kit.Label(root, "LevelText", UiKit::kTop, {0, -95}, {370, 110}, 60, "LEVEL 1", true)
                       ->ref<engine::Text>();
  hud->stageUI = StageBarBuilder::Build(kit, root)->ref<StageUI>();

  // Hidden while the tutorial runs.
  GameObject* inGame = kit.Stretched(root, "InGame");
  parts.inGameUI = inGame;
  hud->setting = kit.IconButton(inGame, "SettingButton", UiKit::kTopLeft, {90, -95}, "\u2699", "")
                     ->ref<AnimatedButton>();

  // Between the settings button and the title, clear of the meta-screen row under them.
  parts.syncButton =
      kit.PlainButton(inGame, "SyncButton", UiKit::kTopLeft, {250, -95}, {170, 84}, "Hud Dark", "SYNC", 40);

  GameObject* coins = kit.Node(inGame, "Coins", UiKit::kTopRight, {-190, -95}, {320, 104});
  UiKit::Picture(coins, "Hud Pill");
  UiKit::Picture(kit.Node(coins, "Icon", UiKit::kLeft, {50, 0}, {76, 76}), "Hud Coin");
  engine::Text* gold = kit.Label(coins, "Gold", UiKit::kLeft, {168, 0}, {150, 96}, 48, "0", true);
  // Left alignment keeps the first digit next to the coin icon however long the number grows.
  gold->SetAlignment(engine::Text::Alignment::MiddleLeft);
  hud->goldLb = gold->ref<engine::Text>();
  hud->addCoinBtn =
      kit.Button(coins, "AddCoinButton", {1, 0.5f}, {-46, 0}, {76, 76}, "Hud Plus")->ref<AnimatedButton>();

  // Beside the stage bar, clear of the tallest boards.
  hud->store = kit.IconButton(inGame, "StoreButton", UiKit::kTopLeft, {90, -225}, "\u2666", "SHOP")
                   ->ref<AnimatedButton>();
  hud->task = kit.IconButton(inGame, "TaskButton", UiKit::kTopLeft, {222, -225}, "\u2714", "TASKS")
                  ->ref<AnimatedButton>();
  hud->achieve = kit.IconButton(inGame, "AchieveButton", UiKit::kTopRight, {-222, -225}, "\u2756", "PUZZLE")
                     ->ref<AnimatedButton>();
  hud->dailyRewardBtn = kit.IconButton(inGame, "GiftButton", UiKit::kTopRight, {-90, -225}, "\u2605", "GIFT")
                            ->ref<AnimatedButton>();
  // This has to follow the four buttons above, whose objects it takes. The result is kept because
  // StoreBuilder receives it further down.
  BadgeNoti* badges = BadgeBuilder::Build(kit, root,
                                          {hud->store->gameObject(), hud->task->gameObject(),
                                           hud->achieve->gameObject(), hud->dailyRewardBtn->gameObject()});

  // Debug aids: shown and answering only in a --dev run.
  hud->lvPassTest =
      kit.Button(inGame, "PassTestButton", UiKit::kTop, {-105, -345}, {190, 76}, "Hud Red", "PASS", 38)
          ->ref<AnimatedButton>();
  // The two debug buttons are centred 210 apart and are 190 wide, which leaves 20 between them.
  hud->randomPuzzle =
      kit.Button(inGame, "RandomPuzzleButton", UiKit::kTop, {105, -345}, {190, 76}, "Hud Red", "PIECE", 38)
          ->ref<AnimatedButton>();

  // The four offers are centred at -390, -130, 130 and 390, a step of 260. At 220 wide they leave
  // gaps of 40 and fill the span from -500 to 500, so a fifth would need a new step or width.
  AnimatedButton* restart =
      OfferButton(kit, inGame, "RestartButton", -390, "Hud Dark", "\u21BB", "RESTART", false);
  engine::Ref<UIGamePlay> self = hud->ref<UIGamePlay>();
  // Restart is the one offer without a field in hud, so its listener is added here, while the
  // other three are only stored. ResetConfirm(true) asks first; the dialog's NO passes false and
  // its YES calls Restart().
  restart->onClick().AddListener([self] {
    if (UIGamePlay* h = self.get()) h->ResetConfirm(true);
  });
  hud->resetMap = OfferButton(kit, inGame, "ResetButton", -130, "Hud Dark", "\u21BA", "RESET", false)
                      ->ref<AnimatedButton>();
  hud->hint =
      OfferButton(kit, inGame, "HintButton", 130, "Hud Green", "?", "HINT", true)->ref<AnimatedButton>();
  hud->skip = OfferButton(kit, inGame, "SkipButton", 390, "Hud Green", "\u25B6\u25B6", "SKIP", true)
                  ->ref<AnimatedButton>();

  hud->hintScreen = HintStripBuilder::Build(kit, root)->ref();

  // The screens the HUD opens; the store keeps the path other screens look it up by.
  FreeCoinsBuilder::Build(kit, root, hud);
  // This builder and the one before it set their fields in hud themselves, so the roots they
  // return are not used here.
  RestartConfirmBuilder::Build(kit, root, hud);
  GameObject* tasks = TaskScreenBuilder::Build(kit, root);
  hud->dailyTaskScreen = tasks->ref();
  // Each meta screen is handed over twice: as an object, and as a Ref<HudScreen> to the component
  // on that same object. Both must come from the same builder result, or the HUD would handle one
  // screen and step through another.
  hud->screens.dailyTask = StepsOf<TaskScreen>(tasks);
  GameObject* store = StoreBuilder::Build(kit, root, badges);
  hud->storeScreen = store->ref();
  hud->screens.store = StepsOf<StoreScreen>(store);
  GameObject* achieve = AchieveBuilder::Build(kit, root);
  hud->achieveScreen = achieve->ref();
  hud->screens.achieve = StepsOf<AchieveScreen>(achieve);
  // The settings backdrop is a separate object under the HUD root, not a child of the popup.
  // Hiding the popup does not hide it, so it is switched off on its own here and passed to
  // SettingBuilder, which stores it in the popup's BG.
  GameObject* settingBg = kit.Shade(root, "BG_Setting")->gameObject();
  settingBg->SetActive(false);
  hud->BG_setting = settingBg->ref();
  GameObject* setting = SettingBuilder::Build(kit, root, settingBg);
  hud->settingDialog = setting->ref();
  hud->screens.setting = StepsOf<Setting>(setting);
  GameObject* calendar = DailyRewardBuilder::Build(kit, root);
  hud->dailyRewardScreen = calendar->ref();
  hud->screens.dailyReward = StepsOf<DailyRewardSreen>(calendar);
  return parts;
}
