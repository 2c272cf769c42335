/*
 * Builds the daily tasks screen and fills the references of its TaskScreen, of one BoxDaily for
 * each chest and of one TaskItem for each row. The chests share a single reward dialog, whose
 * parts go to every box and to the screen as well. Two listeners are added here, one on the shade
 * and one on the dialog's claim button; the other buttons are only stored in the components.
 */
#include "app/scenes/hud/TaskScreenBuilder.h"

#include <string>

#include "app/scenes/hud/ChestDialogBuilder.h"
#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/anim/TrackAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "metagame/tasks/BoxDaily.h"
#include "metagame/tasks/TaskItem.h"
#include "metagame/tasks/TaskScreen.h"

using engine::GameObject;

namespace {

TaskItem* Row(const UiKit& kit, GameObject* card, int i) {
  // Row i is 190 below the one before, from -700 for the first to -1460 for the fifth, and a
  // height of 170 leaves 20 between rows. A sixth at -1650 would run into the back button near the
  // bottom of the 1800 high card.
  GameObject* row = kit.Node(card, "Task" + std::to_string(i + 1), UiKit::kTop, {0, -700.0f - 190.0f * static_cast<float>(i)},
                             {900, 170});
  UiKit::Picture(row, "Hud Day");
  auto* item = row->AddComponent<TaskItem>();
  engine::Text* name = kit.Label(row, "Name", UiKit::kLeft, {262, 34}, {484, 64}, 35, "", true);
  name->SetAlignment(engine::Text::Alignment::MiddleLeft);
  item->name = name->ref<engine::Text>();
  item->progress = kit.Bar(row, "Progress", UiKit::kLeft, {200, -30}, {360, 30})->ref<engine::Slider>();
  engine::Text* count = kit.Label(row, "ProgressLb", UiKit::kLeft, {440, -30}, {120, 56}, 34, "", true, Palette::kSoft);
  item->progressLb = count->ref<engine::Text>();
  UiKit::Picture(kit.Node(row, "Coin", UiKit::kCentre, {100, 0}, {70, 70}), "Hud Coin");
  engine::Text* reward = kit.Label(row, "RewardLb", UiKit::kCentre, {190, 0}, {120, 70}, 40, "", true, Palette::kAccent);
  reward->SetAlignment(engine::Text::Alignment::MiddleLeft);
  item->rewardLb = reward->ref<engine::Text>();
  // CLAIM and the SKIP button below share one place and size, so they are alternatives and at most
  // one can be visible at a time. Both are handed to item, and neither is hidden or bound here.
  item->buttonClaim = kit.Button(row, "ClaimButton", {1, 0.5f}, {-115, 0}, {200, 110}, "Hud Green", "CLAIM", 40)
                          ->ref<AnimatedButton>();
  AnimatedButton* skip = kit.Button(row, "ClaimAdButton", {1, 0.5f}, {-115, 0}, {200, 110}, "Hud Yellow", "SKIP", 40);
  kit.AdBadge(skip->gameObject(), 6, 48);
  item->buttonClaimAd = skip->ref<AnimatedButton>();
  return item;
}

}  // namespace

GameObject* TaskScreenBuilder::Build(const UiKit& kit, GameObject* parent) {
  GameObject* root = kit.Stretched(parent, "DailyTask");
  // Switched off before anything is added, so the screen, its chests and its rows join an inactive
  // tree while their references are still being filled in.
  root->SetActive(false);
  engine::Image* shade = kit.Shade(root);
  GameObject* card = kit.Panel(root, {0, 0}, {1000, 1800});
  auto* screen = root->AddComponent<TaskScreen>();
  // A tap beside the card closes the screen.
  engine::Ref<TaskScreen> owner = screen->ref<TaskScreen>();
  shade->gameObject()->AddComponent<engine::Button>()->onClick().AddListener([owner] {
    if (TaskScreen* s = owner.get()) s->CloseOutSide();
  });
  screen->screenName = "DAILY TASKS";
  screen->screenNameText =
      kit.Label(card, "Title", UiKit::kTop, {0, -100}, {900, 110}, 76, "", true, Palette::kAccent)->ref<engine::Text>();
  kit.Label(card, "ClockCaption", UiKit::kTop, {-120, -190}, {420, 70}, 40, "NEW TASKS IN", false, Palette::kSoft);
  screen->clockTimer =
      kit.Label(card, "ClockTimer", UiKit::kTop, {170, -190}, {260, 70}, 44, "00:00:00", true)->ref<engine::Text>();

  // The day bar, with the chests over it at 20, 60 and 100 of its length.
  constexpr float kBarWidth = 760;
  screen->slider = kit.Bar(card, "DayProgress", UiKit::kTop, {0, -500}, {kBarWidth, 36})->ref<engine::Slider>();
  // These are fractions of the bar's length. Both a chest's position and its caption are computed
  // from them, so a changed mark moves the two together.
  constexpr float kMarks[] = {0.2f, 0.6f, 1.0f};
  // Built once and ahead of the loop, because each box takes references to its parts.
  ChestDialogBuilder::Parts dialog = ChestDialogBuilder::Build(kit, root);
  for (int i = 0; i < 3; ++i) {
    // The bar is centred on the card, so its left end is at -380 and the marks fall at -380 + 760
    // * 0.2 = -228, at 76 and at 380.
    const float x = -kBarWidth / 2 + kBarWidth * kMarks[i];
    // The last chest is pulled 40 to the left, from 380 to 340, which keeps it further from the
    // card's edge at 500. It therefore stands a little before the end of the bar that it marks.
    AnimatedButton* button =
        kit.Button(card, "Chest" + std::to_string(i + 1), UiKit::kTop, {x - (i == 2 ? 40.0f : 0.0f), -360}, {170, 150},
                   "");
    // This hides only the button's own image. The glow and the two chest pictures are children
    // with images of their own, so they keep their colours.
    button->image()->SetColor(Palette::kInvisible);
    auto* box = button->gameObject()->AddComponent<BoxDaily>();
    GameObject* glow = kit.Node(button->gameObject(), "Glow", UiKit::kCentre, {0, 0}, {210, 210});
    UiKit::Picture(glow, "Hud Glow");
    glow->SetActive(false);
    box->glow = glow->ref();
    engine::Image* closed = UiKit::Picture(kit.Node(button->gameObject(), "Box", UiKit::kCentre, {0, 0}, {150, 120}), "Chest Closed");
    engine::Image* open = UiKit::Picture(kit.Node(button->gameObject(), "Claimed", UiKit::kCentre, {0, 0}, {150, 110}), "Chest Open");
    // A chest starts closed and without its glow. The open picture lies over the closed one at the
    // same centre, so it stays hidden until it is wanted.
    open->gameObject()->SetActive(false);
    box->boxImg = closed->ref<engine::Image>();
    box->claimImg = open->ref<engine::Image>();
    // The cast drops any fraction; the present marks give 20, 60 and 100. Check the caption after
    // changing a mark, since a product just under a whole number would show one less.
    kit.Label(button->gameObject(), "Mark", UiKit::kBottom, {0, -24}, {170, 50}, 34,
              std::to_string(static_cast<int>(kMarks[i] * 100)), true, Palette::kSoft);
    // All the boxes refer to the same dialog, icon, name and claim button, so whatever one chest
    // sets on them remains until another overwrites it.
    box->chestDialog = dialog.dialog->ref();
    box->chestSkeleton = dialog.chest->ref<engine::TrackAnimator>();
    box->rewardIcon = dialog.icon->ref<engine::Image>();
    box->rewardName = dialog.name->ref<engine::Text>();
    box->claimBtn = dialog.claim->ref<AnimatedButton>();
    screen->boxDaily.push_back(box->ref<BoxDaily>());
  }
  screen->chest = dialog.dialog->ref();
  screen->claimBtn = dialog.claim->ref<AnimatedButton>();
  screen->iconReward = dialog.icon->ref<engine::Image>();
  screen->textReward = dialog.name->ref<engine::Text>();
  engine::Ref<TaskScreen> self = screen->ref<TaskScreen>();
  // Bound once, after the loop. Added inside it, the same button would gather three listeners and
  // call CloseReward three times for one press.
  dialog.claim->onClick().AddListener([self] {
    if (TaskScreen* s = self.get()) s->CloseReward();
  });

  // The order of lists is the order on the card, top to bottom: index 0 is "Task1".
  for (int i = 0; i < kRows; ++i) screen->lists.push_back(Row(kit, card, i)->ref<TaskItem>());

  screen->backBtn = kit.Button(card, "BackButton", UiKit::kBottom, {0, 110}, {380, 130}, "Hud Yellow", "BACK", 56)
                        ->ref<AnimatedButton>();
  screen->daypass = kit.Button(card, "DayPassButton", UiKit::kTopRight, {-130, -60}, {220, 76}, "Hud Red", "DAY PASS", 34)
                        ->ref<AnimatedButton>();
  // The reward panel: hidden at every refresh and by its own tap.
  AnimatedButton* rewardPanel = kit.Button(root, "RewardScreen", UiKit::kCentre, {0, 0}, {760, 560}, "Hud Panel");
  rewardPanel->gameObject()->SetActive(false);
  screen->rewardScreen = rewardPanel->ref<AnimatedButton>();
  return root;
}
