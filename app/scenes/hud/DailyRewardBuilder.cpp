/*
 * Builds the reward calendar as one hidden panel and gives its DailyRewardSreen refs to the parts
 * it drives. DayCard makes the cards, which are stored in day order, and the claim button exists
 * in three forms stacked in one place. The chest dialog comes from ChestDialogBuilder as bare
 * pointers that are turned into refs here. Two links are made in this code instead of being left
 * to the screen: the end of the tutorial and the click that closes the chest dialog.
 */
#include "app/scenes/hud/DailyRewardBuilder.h"

#include <string>

#include "app/scenes/hud/ChestDialogBuilder.h"
#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/anim/TrackAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/helpers/EventListeners.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gamedata/player/DataAPIController.h"
#include "metagame/calendar/DailyRewardSreen.h"
#include "metagame/calendar/DayReward.h"

using engine::GameObject;

namespace {

constexpr engine::Vec2 kDaySize{270, 300};

// One day card: its title, icon and amount, the selection frame and the claimed mark over it.
AnimatedButton* DayCard(const UiKit& kit, GameObject* card, int index, engine::Vec2 position, engine::Vec2 size) {
  // index counts from 1 and serves as the object's name, the view's index and the title, so the
  // first card is "Day1" and reads "DAY 1". The button is returned because the screen keeps its
  // cards as buttons; the DayReward view sits on the same object.
  const std::string name = "Day" + std::to_string(index);
  AnimatedButton* button = kit.Button(card, name, UiKit::kCentre, position, size, "Hud Day");
  GameObject* o = button->gameObject();
  auto* view = o->AddComponent<DayReward>();
  view->index = index;
  view->title = kit.Label(o, "Title", UiKit::kTop, {0, -38}, {size.x, 60}, 40, "DAY " + std::to_string(index), true)
                    ->ref<engine::Text>();
  // The last day is the chest: it gets a wider icon and a fixed caption, while the other cards
  // leave the amount blank to be filled in later.
  const bool chest = index == DailyRewardSreen::kDays;
  GameObject* icon = kit.Node(o, "Icon", UiKit::kCentre, {0, 6}, chest ? engine::Vec2{220, 150} : engine::Vec2{120, 120});
  engine::Image* picture = UiKit::Picture(icon, chest ? "Box" : "Coin");
  picture->SetPreserveAspect(true);
  view->icon = picture->ref<engine::Image>();
  view->rewardAmount =
      kit.Label(o, "Amount", UiKit::kBottom, {0, 44}, {size.x, 60}, 42, chest ? "CHEST" : "", true, Palette::kAccent)
          ->ref<engine::Text>();
  GameObject* select = kit.Stretched(o, "Select");
  UiKit::Picture(select, "Hud Select");
  // The selection frame and the claimed mark both start hidden, so a new card looks neither chosen
  // nor taken until its view says so.
  select->SetActive(false);
  view->select = select->ref();
  GameObject* claimed = kit.Stretched(o, "Claimed");
  UiKit::Picture(claimed, "Hud Shadow");
  UiKit::Picture(kit.Node(claimed, "Check", UiKit::kCentre, {0, 0}, {110, 110}), "Hud Claimed");
  claimed->SetActive(false);
  view->claimed = claimed->ref();
  return button;
}

}  // namespace

GameObject* DailyRewardBuilder::Build(const UiKit& kit, GameObject* parent) {
  GameObject* root = kit.Stretched(parent, "DailyReward");
  // Hidden before the components are added, so the screen's script is wired up while its object is
  // inactive.
  root->SetActive(false);
  kit.Shade(root);
  GameObject* card = kit.Panel(root, {0, 20}, {980, 1560});
  auto* screen = root->AddComponent<DailyRewardSreen>();
  // The end of the tutorial asks for the calendar, for as long as the scene lives.
  root->AddComponent<EventListeners>()->Listen(DataAPIController::onTutorialDone,
                                               [] { DailyRewardSreen::OnShowNewDay(); });
  kit.Label(card, "Title", UiKit::kTop, {0, -100}, {900, 110}, 76, "DAILY REWARD", true, Palette::kAccent);
  kit.Label(card, "ClockCaption", UiKit::kTop, {-120, -190}, {420, 70}, 40, "NEXT DAY IN", false, Palette::kSoft);
  engine::Text* clock = kit.Label(card, "ClockTimer", UiKit::kTop, {170, -190}, {260, 70}, 44, "00:00:00", true);
  screen->clockTimer = clock->ref<engine::Text>();

  // Three cards a row: i = 4 is row 1, column 1, so day 5 lands at x = -300 + 300 = 0 and y = 380
  // - 330 = 50. Cards of 270 by 300 leave gaps of 30 both ways.
  for (int i = 0; i < DailyRewardSreen::kDays - 1; ++i) {
    const engine::Vec2 position{-300.0f + 300.0f * static_cast<float>(i % 3), 380.0f - 330.0f * static_cast<float>(i / 3)};
    screen->dayBtn.push_back(DayCard(kit, card, i + 1, position, kDaySize)->ref<AnimatedButton>());
  }
  // Added after the loop so that dayBtn[i] stays day i + 1. Its y of -280 is one more step of 330
  // below the second row, and its width of 870 spans the three columns: 3 * 270 + 2 * 30.
  screen->dayBtn.push_back(
      DayCard(kit, card, DailyRewardSreen::kDays, {0, -280}, {870, 300})->ref<AnimatedButton>());

  // The free, ad and locked buttons share this place and size. The free one starts shown and the
  // other two hidden; whoever switches them must keep it to one at a time, or they overlap.
  screen->claimBtn =
      kit.Button(card, "ClaimButton", UiKit::kBottom, {-200, 150}, {400, 140}, "Hud Green", "CLAIM", 58)
          ->ref<AnimatedButton>();
  AnimatedButton* claimAd =
      kit.Button(card, "ClaimAdButton", UiKit::kBottom, {-200, 150}, {400, 140}, "Hud Green", "CLAIM", 58);
  kit.AdBadge(claimAd->gameObject());
  claimAd->gameObject()->SetActive(false);
  screen->claimAdBtn = claimAd->ref<AnimatedButton>();
  AnimatedButton* locked =
      kit.Button(card, "UnClaimButton", UiKit::kBottom, {-200, 150}, {400, 140}, "Hud Dark", "LOCKED", 54);
  locked->gameObject()->SetActive(false);
  screen->unClaimBtn = locked->ref<AnimatedButton>();
  screen->closeBtn =
      kit.Button(card, "CloseButton", UiKit::kBottom, {220, 150}, {340, 140}, "Hud Yellow", "CLOSE", 56)
          ->ref<AnimatedButton>();
  screen->nextDayBtn =
      kit.Button(card, "NextDayButton", UiKit::kTopRight, {-130, -60}, {220, 76}, "Hud Red", "NEXT DAY", 34)
          ->ref<AnimatedButton>();

  // The extra-coins panel: nothing shows it, it keeps the ad offer of the day's coins.
  AnimatedButton* claimedPanel = kit.Button(root, "RewardClaimed", UiKit::kCentre, {0, 0}, {760, 560}, "Hud Panel");
  screen->rewardClaimed = claimedPanel->ref<AnimatedButton>();
  screen->rewardAmount = kit.CoinAmount(claimedPanel->gameObject(), "Coin", "RewardAmount", 100)->ref<engine::Text>();
  AnimatedButton* watchAd = kit.Button(claimedPanel->gameObject(), "WatchAdButton", UiKit::kBottom, {0, 130},
                                       {440, 140}, "Hud Green", "x2 COINS", 56);
  kit.AdBadge(watchAd->gameObject());
  screen->watchAd = watchAd->ref<AnimatedButton>();

  ChestDialogBuilder::Parts chest = ChestDialogBuilder::Build(kit, root);
  // Chest parts are kept as refs like the rest, so the screen holds no bare pointer into the
  // dialog.
  screen->chestDialog = chest.dialog->ref();
  screen->chestSkeleton = chest.chest->ref<engine::TrackAnimator>();
  screen->rewardIcon = chest.icon->ref<engine::Image>();
  screen->claimItemBtn = chest.claim->ref<AnimatedButton>();
  engine::Ref<DailyRewardSreen> self = screen->ref<DailyRewardSreen>();
  // The screen also holds this button as claimItemBtn, but the closing is bound here; adding
  // CloseReward there too would run it twice for one click. The captured ref turns null once the
  // screen is gone, and the click is then ignored.
  chest.claim->onClick().AddListener([self] {
    if (DailyRewardSreen* s = self.get()) s->CloseReward();
  });
  return root;
}
