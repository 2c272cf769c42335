/*
 * Builds the puzzle collection screen and fills in the references of AchieveScreen on the root,
 * Puzzle on the card template and PuzzleDetail on the detail panel. Picture makes the dimmed image
 * with a 2x2 and a 3x3 frame over it, and Wire copies the result into a view, so cards and the
 * detail panel share one structure at different sizes. No card is placed here: the screen gets the
 * template, the parent and the grid's steps. The coin offer comes from FreeCoinsBuilder, and its
 * two clicks are bound here.
 */
#include "app/scenes/hud/AchieveBuilder.h"

#include <string>
#include <vector>

#include "app/scenes/hud/FreeCoinsBuilder.h"
#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "metagame/puzzle/AchieveScreen.h"
#include "metagame/puzzle/Puzzle.h"
#include "metagame/puzzle/PuzzleDetail.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr engine::Color kDimPicture{0.28f, 0.3f, 0.36f, 1};  // the picture under the missing pieces
constexpr float kCardWidth = 310;
constexpr float kCardHeight = 370;
// 340 for a card 310 wide leaves 30 between columns, the same gap that cardStep adds between rows.
constexpr float kCardStep = 340;

// The result of Picture, kept until Wire copies it. The piece lists are separate for the two cuts,
// but tiles holds both in one list: entries 0 to 3 belong to the 2x2 frame and 4 to 12 to the 3x3
// frame.
struct Frames {
  engine::Ref<GameObject> size2x2, size3x3;
  std::vector<engine::Ref<GameObject>> list2x2, list3x3;
  std::vector<engine::Ref<engine::Image>> tiles;
  engine::Image* picture = nullptr;
};

// One frame of n x n pieces over a square of side `side`: piece i is row i / n from the top, column
// i % n, and shows its tile of the picture.
GameObject* Frame(const UiKit& kit, GameObject* parent, const std::string& name, int n, float side,
                  std::vector<engine::Ref<GameObject>>& pieces, std::vector<engine::Ref<engine::Image>>& tiles) {
  GameObject* frame = kit.Node(parent, name, UiKit::kCentre, {0, 0}, {side, side});
  const float cell = side / static_cast<float>(n);
  const float part = 1.0f / static_cast<float>(n);
  // For n = 2 and side 250 a cell is 125. Piece 1 is row 0, column 1, so its centre lies at x =
  // -125 + 125 * 1.5 = 62.5 and y = 125 - 125 * 0.5 = 62.5, the upper right quarter.
  for (int i = 0; i < n * n; ++i) {
    const int row = i / n, column = i % n;
    const Vec2 at{-side / 2 + cell * (static_cast<float>(column) + 0.5f), side / 2 - cell * (static_cast<float>(row) + 0.5f)};
    // Taking 4 off the cell leaves a seam of 4 between neighbouring pieces, through which the
    // dimmed picture shows.
    GameObject* piece = kit.Node(frame, "Piece" + std::to_string(i), UiKit::kCentre, at, {cell - 4, cell - 4});
    engine::Image* tile = UiKit::Picture(piece, "");
    // Rows count from the top but the rectangle's v starts at the bottom, hence 1 - part * (row +
    // 1): for n = 2, row 0 starts at 0.5 and row 1 at 0. Without the flip the rows would show each
    // other's parts.
    tile->SetUvRect({part * static_cast<float>(column), 1 - part * static_cast<float>(row + 1), part, part});
    pieces.push_back(piece->ref());
    tiles.push_back(tile->ref<engine::Image>());
  }
  // Both frames start hidden while their pieces stay active, so the view has to show the one frame
  // that fits its puzzle.
  frame->SetActive(false);
  return frame;
}

// The dimmed picture with both frames over it.
Frames Picture(const UiKit& kit, GameObject* parent, Vec2 at, float side) {
  Frames f;
  GameObject* holder = kit.Node(parent, "Picture", UiKit::kTop, at, {side, side});
  f.picture = UiKit::Picture(holder, "", kDimPicture);
  // The 2x2 frame must come first, as both calls append to the same tiles list and its order
  // follows theirs.
  f.size2x2 = Frame(kit, holder, "Size2x2", 2, side, f.list2x2, f.tiles)->ref();
  f.size3x3 = Frame(kit, holder, "Size3x3", 3, side, f.list3x3, f.tiles)->ref();
  return f;
}

// Hands the picture and its two frames to a card or the detail panel, which name them alike; returns
// the tiles, which the two name apart.
template <class View>
auto Wire(View* view, const Frames& f) {
  // The members are matched by name, so another view type needs these same five to compile. The
  // lists are copied, which lets the caller's Frames go away afterwards.
  view->icon = f.picture->ref<engine::Image>();
  view->size2x2 = f.size2x2;
  view->size3x3 = f.size3x3;
  view->listSize2x2 = f.list2x2;
  view->listSize3x3 = f.list3x3;
  return f.tiles;
}

GameObject* CardTemplate(const UiKit& kit) {
  GameObject* t = kit.engine().CreateTemplate("PuzzleCard");
  // The template has no parent to be laid out in through kit.Node, so its rectangle is set by
  // hand, with the same {0.5, 1} points as the grid.
  t->AddComponent<engine::RectTransform>()->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kCardWidth, kCardHeight});
  UiKit::Picture(t, "Hud Slot", engine::Color::White(), true);
  t->AddComponent<AnimatedButton>();
  auto* card = t->AddComponent<Puzzle>();
  card->iconPuzzle = Wire(card, Picture(kit, t, {0, -145}, 250));
  card->nameLb = kit.Label(t, "Name", UiKit::kBottom, {0, 44}, {290, 60}, 38, "", true)->ref<engine::Text>();
  GameObject* mark = kit.Node(t, "Claimed", UiKit::kTopRight, {-26, -26}, {72, 72});
  UiKit::Picture(mark, "Hud Green");
  kit.Label(mark, "Check", UiKit::kCentre, {0, 0}, {72, 72}, 44, "\u2714", true);
  mark->SetActive(false);
  card->claimed = mark->ref();
  return t;
}

PuzzleDetail* Detail(const UiKit& kit, GameObject* root) {
  GameObject* panel = kit.Stretched(root, "PuzzleDetail");
  kit.Shade(panel);
  GameObject* card = kit.Panel(panel, {0, 0}, {960, 1500});
  auto* detail = panel->AddComponent<PuzzleDetail>();
  detail->puzzleName =
      kit.Label(card, "PuzzleName", UiKit::kTop, {0, -100}, {800, 110}, 76, "", true, Palette::kAccent)->ref<engine::Text>();
  detail->closeBtn = kit.IconButton(card, "CloseButton", UiKit::kTopRight, {-80, -80}, "\u2715", "")->ref<AnimatedButton>();
  detail->images = Wire(detail, Picture(kit, card, {0, -560}, 700));
  detail->title = kit.Label(card, "Title", UiKit::kTop, {0, -1020}, {860, 130}, 44, "", true)->ref<engine::Text>();
  UiKit::Picture(kit.Node(card, "Coin", UiKit::kTop, {-70, -1140}, {80, 80}), "Hud Coin");
  engine::Text* reward = kit.Label(card, "Reward", UiKit::kTop, {50, -1140}, {180, 80}, 52, "", true, Palette::kAccent);
  reward->SetAlignment(engine::Text::Alignment::MiddleLeft);
  detail->reward = reward->ref<engine::Text>();
  // This button and the next share one place and size and are both left active, so the panel must
  // show just one of them, by whether the reward has been claimed.
  detail->claimBtn = kit.Button(card, "ClaimButton", UiKit::kBottom, {0, 130}, {380, 130}, "Hud Green", "CLAIM", 56)
                         ->ref<AnimatedButton>();
  detail->claimedBtn = kit.Button(card, "ClaimedButton", UiKit::kBottom, {0, 130}, {380, 130}, "Hud Dark", "CLAIMED", 56)
                           ->ref<AnimatedButton>();
  panel->SetActive(false);
  return detail;
}

}  // namespace

GameObject* AchieveBuilder::Build(const UiKit& kit, GameObject* parent) {
  GameObject* root = kit.Stretched(parent, "Achieve");
  // Hidden before anything is added, so the components are attached and wired while the screen is
  // inactive.
  root->SetActive(false);
  UiKit::Picture(root, "", Palette::kStoreBackground, true);
  auto* screen = root->AddComponent<AchieveScreen>();
  screen->screenName = "PUZZLES";

  screen->backBtn = kit.IconButton(root, "BackButton", UiKit::kTopLeft, {90, -95}, "\u2190", "")->ref<AnimatedButton>();
  screen->screenNameText =
      kit.Label(root, "Title", UiKit::kTop, {0, -95}, {420, 110}, 68, "", true, Palette::kAccent)->ref<engine::Text>();
  GameObject* coins = kit.Node(root, "Coins", UiKit::kTopRight, {-190, -95}, {320, 104});
  UiKit::Picture(coins, "Hud Pill");
  UiKit::Picture(kit.Node(coins, "Icon", UiKit::kLeft, {50, 0}, {76, 76}), "Hud Coin");
  engine::Text* gold = kit.Label(coins, "Gold", UiKit::kLeft, {168, 0}, {150, 96}, 48, "0", true);
  gold->SetAlignment(engine::Text::Alignment::MiddleLeft);
  screen->coinLb = gold->ref<engine::Text>();
  screen->addCoinBtn = kit.Button(coins, "AddCoinButton", {1, 0.5f}, {-46, 0}, {76, 76}, "Hud Plus")->ref<AnimatedButton>();

  // The grid: three cards a row, its first column left of the centre.
  GameObject* grid = kit.Node(root, "Cards", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {-kCardStep, -220}, {kCardWidth, kCardHeight});
  screen->rectParent = grid->ref();
  screen->cardsPerRow = 3;
  // From the grid's x of -340, steps of 340 put the columns at -340, 0 and 340. The y step is
  // -(370 + 30) = -400, negative because rows go down. Changing cardsPerRow means moving the
  // grid's x as well.
  screen->cardStep = {kCardStep, -(kCardHeight + 30)};
  screen->puzzlePreb = CardTemplate(kit)->ref();

  screen->detailScreen = Detail(kit, root)->ref<PuzzleDetail>();

  FreeCoinsBuilder::Offer offer = FreeCoinsBuilder::BuildOffer(kit, root);
  // The listeners hold a ref and not the bare pointer, so a click that comes after the screen is
  // gone finds null and does nothing.
  engine::Ref<AchieveScreen> self = screen->ref<AchieveScreen>();
  offer.watch->onClick().AddListener([self] {
    if (AchieveScreen* s = self.get()) s->WatchAdEarnCoin();
  });
  offer.close->onClick().AddListener([self] {
    if (AchieveScreen* s = self.get()) s->CloseAddCoin();
  });
  screen->reward = offer.root->ref();
  screen->rewardName = offer.amount->ref<engine::Text>();
  return root;
}
