/*
 * Builds the end-of-level screen as a tree: the UIEndGame root, a container that is opened and
 * closed, a card, and a win and a lose panel stretched over that same card. Small helpers make the
 * parts the two panels have in common, a heading, an ad-paid upper button and a plain lower one,
 * so both panels share one layout. Build stores refs to the finished parts in UIEndGame, which
 * picks what to show and fills in the texts.
 */
#include "app/scenes/endgame/EndGameBuilder.h"

#include <string>

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/endgame/UIEndGame.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// The panel's header and, under it, the level's title.
engine::Text* Heading(const UiKit& kit, GameObject* panel, const std::string& header, engine::Color color) {
  // The header is fixed text, so its label is dropped; the title's label is returned because its
  // text changes with the level.
  kit.Label(panel, "Header", UiKit::kTop, {0, -110}, {840, 110}, 76, header, true, color);
  return kit.Label(panel, "Title", UiKit::kTop, {0, -220}, {800, 80}, 56, "Level 1");
}

// A reward's slot: its icon and its left-aligned amount.
struct Slot {
  GameObject* slot = nullptr;
  engine::Text* text = nullptr;
};
// The two slots sit at x -170 and 170 and are 300 wide, so they span -320 to -20 and 20 to 320,
// with 40 between them. A wider slot needs a larger x.
Slot RewardSlot(const UiKit& kit, GameObject* panel, const std::string& name, float x,
                const std::string& icon, Vec2 iconSize) {
  Slot s;
  s.slot = kit.Node(panel, name, UiKit::kCentre, {x, 0}, {300, 110});
  UiKit::Picture(s.slot, "Hud Slot");
  UiKit::Picture(kit.Node(s.slot, "Icon", UiKit::kLeft, {60, 0}, iconSize), icon);
  s.text = kit.Label(s.slot, "Text", UiKit::kLeft, {190, 0}, {180, 100}, 50, "x0", true);
  s.text->SetAlignment(engine::Text::Alignment::MiddleLeft);
  return s;
}

// The panel's upper action, paid for by an ad.
engine::Ref<AnimatedButton> AdAction(const UiKit& kit, GameObject* panel, const std::string& name,
                                     const std::string& caption) {
  // At 330 from the bottom, against 140 for the lower action and with both 140 high, this leaves a
  // gap of 50 between the two buttons.
  AnimatedButton* button =
      kit.Button(panel, name, UiKit::kBottom, {0, 330}, {520, 140}, "Hud Green", caption, 56);
  kit.AdBadge(button->gameObject());
  return button->ref<AnimatedButton>();
}

// The panel's lower action.
engine::Ref<AnimatedButton> Action(const UiKit& kit, GameObject* panel, const std::string& name,
                                   const std::string& caption) {
  return kit.Button(panel, name, UiKit::kBottom, {0, 140}, {520, 140}, "Hud Yellow", caption, 60)
      ->ref<AnimatedButton>();
}

}  // namespace

UIEndGame* EndGameBuilder::Build(const UiKit& kit, GameObject* canvas) {
  GameObject* root = kit.Stretched(canvas, "UIEndGame");
  // The component sits on the root and not on the container, so closing the container leaves
  // UIEndGame's own object active.
  auto* end = root->AddComponent<UIEndGame>();
  GameObject* container = kit.Stretched(root, "Container");
  kit.Shade(container);
  GameObject* panel = kit.Panel(container, {0, 40}, {900, 1060});
  // The coins belong to the card and not to either panel, so a single label serves both outcomes.
  end->textCoin = kit.CoinAmount(panel, "CoinIcon", "Coins", 150)->ref<engine::Text>();

  GameObject* win = kit.Stretched(panel, "WinPanel");
  end->titleWin = Heading(kit, win, "LEVEL COMPLETE!", Palette::kAccent)->ref<engine::Text>();
  Slot slot1 = RewardSlot(kit, win, "Slot1", -170, "Hud Coin", {76, 76});
  Slot slot2 = RewardSlot(kit, win, "Slot2", 170, "Hud Piece", {70, 80});
  end->slot1 = slot1.slot->ref();
  end->text1 = slot1.text->ref<engine::Text>();
  end->slot2 = slot2.slot->ref();
  end->text2 = slot2.text->ref<engine::Text>();
  end->claimX2Btn = AdAction(kit, win, "X2Button", "x2 COINS");
  end->claimBtn = Action(kit, win, "ClaimButton", "CLAIM");

  GameObject* lose = kit.Stretched(panel, "LosePanel");
  end->titleLose = Heading(kit, lose, "OFF THE BOARD!", Palette::kDanger)->ref<engine::Text>();
  // This message and the next take the same place and size, and neither is hidden here, so one of
  // them has to be switched off whenever the lose panel shows.
  end->firstStageLose = kit.Label(lose, "FirstStage", UiKit::kCentre, {0, 0}, {820, 110}, 46,
                                  "Try the level again", false, Palette::kSoft)
                            ->gameObject()
                            ->ref();
  end->midStageLose = kit.Label(lose, "MidStage", UiKit::kCentre, {0, 0}, {820, 110}, 46,
                                "So close! Revive to replay this stage", false, Palette::kSoft)
                          ->gameObject()
                          ->ref();
  end->restartStageBtn = AdAction(kit, lose, "ReviveButton", "REVIVE");
  end->restartBtn = Action(kit, lose, "RestartLevelButton", "RESTART");
  // Always there, from the first moment: the way out for a player who does not want the revive ad.
  end->restartBtn2 = kit.Button(lose, "RestartLevelButton2", UiKit::kTopRight, {-20, -20}, {110, 110},
                                "Hud Round", "\u21BB", 60)
                         ->ref<AnimatedButton>();

  end->container = container->ref();
  end->winPanel = win->ref();
  end->losePanel = lose->ref();
  // Closing the container hides everything under it, but the win and lose panels stay active
  // inside; opening it without choosing one would show both on top of each other.
  container->SetActive(false);
  return end;
}
