#include "app/scenes/MainSceneHud.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/Popup.h"
#include "gameplay/endgame/UIEndGame.h"
#include "gameplay/hud/HintControl.h"
#include "gameplay/hud/ScreenPlaceholder.h"
#include "gameplay/hud/StageNode.h"
#include "gameplay/hud/StageUI.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/level/UIManager.h"
#include "gameplay/tutorial/CutoutMaskUI.h"
#include "gameplay/tutorial/Tutorial.h"
#include "gameplay/tutorial/UILobby.h"
#include "gameplay/tutorial/UIRevive.h"
#include "gameplay/tutorial/UITotorial.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Align = engine::Text::Alignment;

constexpr const char* kHudSprites = "sprites/ui.json";
constexpr int kStageMarkers = 5;  // the longest level has 4 stages
constexpr int kHintArrows = 10;
constexpr float kHintFirstX = 100;  // the strip's first arrow, from the left edge

const Color kAccent = Color::FromRgba8(255, 196, 64);
const Color kPassed = Color::FromRgba8(98, 216, 148);
const Color kAhead = Color::FromRgba8(120, 132, 160);
const Color kDanger = Color::FromRgba8(240, 96, 76);
const Color kDim = Color{0.02f, 0.03f, 0.08f, 0.72f};
const Color kSoft = Color{1, 1, 1, 0.8f};

const Vec2 kCentre{0.5f, 0.5f};
const Vec2 kTop{0.5f, 1};
const Vec2 kBottom{0.5f, 0};
const Vec2 kTopLeft{0, 1};
const Vec2 kTopRight{1, 1};

// --- building blocks

engine::RectTransform* RectOf(GameObject* o) { return o->GetComponent<engine::RectTransform>(); }

GameObject* Node(engine::Engine& e, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                 Vec2 size) {
  GameObject* o = e.CreateObject(name, parent);
  o->AddComponent<engine::RectTransform>()->Set(anchor, anchor, {0.5f, 0.5f}, position, size);
  return o;
}

GameObject* Stretched(engine::Engine& e, GameObject* parent, const std::string& name) {
  GameObject* o = e.CreateObject(name, parent);
  o->AddComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  return o;
}

engine::Image* Picture(GameObject* o, const std::string& sprite, Color color = Color::White(),
                       bool takesPointer = false) {
  auto* image = o->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  image->SetRaycastTarget(takesPointer);
  return image;
}

engine::Text* Label(engine::Engine& e, GameObject* parent, const std::string& name, Vec2 anchor,
                    Vec2 position, Vec2 size, int fontSize, const std::string& text, bool bold = false,
                    Color color = Color::White()) {
  GameObject* o = Node(e, parent, name, anchor, position, size);
  auto* label = o->AddComponent<engine::Text>();
  label->SetFontSize(fontSize);
  label->SetText(text);
  label->SetBold(bold);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  return label;
}

// A button: its art takes the pointer; the caption sits on it.
AnimatedButton* Button(engine::Engine& e, GameObject* parent, const std::string& name, Vec2 anchor,
                       Vec2 position, Vec2 size, const std::string& sprite, const std::string& caption = "",
                       int fontSize = 52) {
  GameObject* o = Node(e, parent, name, anchor, position, size);
  Picture(o, sprite, Color::White(), true);
  if (!caption.empty()) Label(e, o, "Label", kCentre, {0, 0}, size, fontSize, caption, true);
  return o->AddComponent<AnimatedButton>();
}

// A round menu button with its glyph and a caption under it.
AnimatedButton* MenuButton(engine::Engine& e, GameObject* parent, const std::string& name, Vec2 anchor,
                           Vec2 position, const std::string& glyph, const std::string& caption) {
  AnimatedButton* button = Button(e, parent, name, anchor, position, {112, 112}, "Hud Round", glyph, 58);
  if (!caption.empty())
    Label(e, button->gameObject(), "Caption", kBottom, {0, -26}, {170, 46}, 32, caption, true, kSoft);
  return button;
}

// An offer at the bottom: a glyph over its caption, with the video badge when an ad pays for it.
AnimatedButton* OfferButton(engine::Engine& e, GameObject* parent, const std::string& name, float x,
                            const std::string& sprite, const std::string& glyph, const std::string& caption,
                            bool ad) {
  AnimatedButton* button = Button(e, parent, name, kBottom, {x, 150}, {220, 170}, sprite);
  GameObject* o = button->gameObject();
  Label(e, o, "Glyph", kCentre, {0, 24}, {200, 90}, 72, glyph, true);
  Label(e, o, "Caption", kCentre, {0, -48}, {210, 50}, 38, caption, true);
  if (ad) Picture(Node(e, o, "Ad", kTopRight, {-16, -16}, {58, 58}), "Hud Ad");
  return button;
}

// A full-screen shade that takes every touch, so nothing beneath reacts.
engine::Image* Shade(engine::Engine& e, GameObject* parent, const std::string& name = "Shade") {
  return Picture(Stretched(e, parent, name), "", kDim, true);
}

GameObject* Card(engine::Engine& e, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* card = Node(e, parent, "Card", kCentre, position, size);
  Picture(card, "Hud Panel", Color::White(), true);
  return card;
}

// Opening is activating `root`: the popup fades its shade in; closing hides root at once.
void MakePopup(GameObject* root, engine::Image* shade) {
  auto* popup = root->AddComponent<Popup>();
  popup->objectWillDisable = root->ref();
  if (shade) popup->imgBg = shade->ref<engine::Image>();
}

// A stand-in for a meta screen: its name and a back button on a card.
GameObject* Placeholder(engine::Engine& e, GameObject* parent, const std::string& objectName,
                        const std::string& screenName, bool ownShade, GameObject* alsoHide = nullptr) {
  GameObject* root = Stretched(e, parent, objectName);
  engine::Image* shade = ownShade ? Shade(e, root) : nullptr;
  GameObject* card = Card(e, root, {0, 40}, {860, 720});
  engine::Text* title = Label(e, card, "Title", kTop, {0, -130}, {800, 120}, 72, screenName, true, kAccent);
  Label(e, card, "Note", kCentre, {0, 20}, {760, 160}, 44, "Coming soon", false, kSoft);
  AnimatedButton* back =
      Button(e, card, "BackButton", kBottom, {0, 150}, {380, 130}, "Hud Yellow", "BACK", 56);
  auto* panel = root->AddComponent<ScreenPlaceholder>();
  panel->screenName = screenName;
  panel->title = title->ref<engine::Text>();
  panel->backButton = back->ref<AnimatedButton>();
  if (alsoHide) panel->alsoHide = alsoHide->ref();
  MakePopup(root, shade);
  root->SetActive(false);
  return root;
}

// --- the HUD

StageUI* BuildStageBar(engine::Engine& e, GameObject* parent) {
  GameObject* barObject = Node(e, parent, "StageUI", kTop, {0, -225}, {560, 80});
  auto* bar = barObject->AddComponent<StageUI>();
  GameObject* track = Node(e, barObject, "Progress", kCentre, {0, 0}, {0, StageUI::kBarHeight});
  Picture(track, "Hud Bar", Color{1, 1, 1, 0.22f});
  GameObject* fill = e.CreateObject("Fill", track);
  fill->AddComponent<engine::RectTransform>()->Set({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  Picture(fill, "Hud Bar", kPassed);
  auto* slider = track->AddComponent<engine::Slider>();
  slider->SetFillRect(RectOf(fill));
  slider->SetInteractable(false);
  bar->progress = RectOf(track)->ref<engine::RectTransform>();
  for (int i = 0; i < kStageMarkers; ++i) {
    GameObject* marker = Node(e, barObject, "Stage " + std::to_string(i + 1), kCentre, {0, 0}, {76, 76});
    auto* node = marker->AddComponent<StageNode>();
    GameObject* ahead = Node(e, marker, "UnCheck", kCentre, {0, 0}, {46, 46});
    Picture(ahead, "Hud Node", kAhead);
    GameObject* current = Node(e, marker, "Current", kCentre, {0, 0}, {72, 72});
    Picture(current, "Hud Node", kAccent);
    Label(e, current, "Number", kCentre, {0, 0}, {72, 72}, 38, std::to_string(i + 1), true,
          Color::FromRgba8(90, 58, 0));
    GameObject* passed = Node(e, marker, "Finish", kCentre, {0, 0}, {58, 58});
    Picture(passed, "Hud Node", kPassed);
    Label(e, passed, "Check", kCentre, {0, 0}, {58, 58}, 38, "\u2714", true);
    node->unCheck = ahead->ref();
    node->current = current->ref();
    node->finish = passed->ref();
    bar->stageNode.push_back(RectOf(marker)->ref<engine::RectTransform>());
  }
  return bar;
}

GameObject* BuildHintStrip(engine::Engine& e, GameObject* parent) {
  GameObject* screen = Node(e, parent, "Hint", kBottom, {0, 322}, {1080, 140});
  Picture(screen, "Hud Strip");
  // The next move's slot: the strip slides its arrows through it.
  Picture(Node(e, screen, "NextSlot", {0, 0.5f}, {kHintFirstX, 0}, {132, 132}), "Hud Next");
  GameObject* strip = e.CreateObject("Strip", screen);
  strip->AddComponent<engine::RectTransform>()->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 120});
  auto* hint = screen->AddComponent<HintControl>();
  hint->root = RectOf(strip)->ref<engine::RectTransform>();
  for (int i = 0; i < kHintArrows; ++i) {
    GameObject* arrow = Node(e, strip, "Arrow " + std::to_string(i + 1), {0, 0.5f},
                             {kHintFirstX + static_cast<float>(i) * HintControl::kMoveDis, 0}, {104, 104});
    // The art points right: turned a quarter, the arrow points up at rotation 0.
    GameObject* art = Node(e, arrow, "Art", kCentre, {0, 0}, {104, 80});
    art->transform().SetLocalRotation(90);
    Picture(art, "Hud Hint Arrow", i == 0 ? kAccent : Color::White());
    hint->arrows.push_back(arrow->ref());
  }
  screen->SetActive(false);
  return screen;
}

GameObject* BuildFreeCoins(engine::Engine& e, GameObject* parent, UIGamePlay* hud) {
  GameObject* offer = Stretched(e, parent, "Reward");
  engine::Image* shade = Picture(offer, "", kDim, true);
  // Pressing the offer anywhere but its watch button closes it; no press animation on a full screen.
  auto* close = offer->AddComponent<AnimatedButton>();
  close->minSize = close->maxSize = 1;
  GameObject* card = Card(e, offer, {0, 40}, {800, 700});
  Label(e, card, "Title", kTop, {0, -120}, {740, 110}, 68, "FREE COINS", true, kAccent);
  Picture(Node(e, card, "Coin", kCentre, {-140, 40}, {140, 140}), "Hud Coin");
  engine::Text* amount = Label(e, card, "Amount", kCentre, {100, 40}, {300, 140}, 90, "x100", true);
  amount->SetAlignment(Align::MiddleLeft);
  AnimatedButton* watch =
      Button(e, card, "WatchButton", kBottom, {0, 150}, {480, 140}, "Hud Green", "WATCH AD", 54);
  Picture(Node(e, watch->gameObject(), "Ad", kTopRight, {-18, -18}, {60, 60}), "Hud Ad");
  engine::Ref<UIGamePlay> self = hud->ref<UIGamePlay>();
  watch->onClick().AddListener([self] {
    if (UIGamePlay* h = self.get()) h->WatchAdEarnCoin();
  });
  hud->reward = offer->ref();
  hud->rewardName = amount->ref<engine::Text>();
  MakePopup(offer, shade);
  offer->SetActive(false);
  return offer;
}

GameObject* BuildRestartConfirm(engine::Engine& e, GameObject* parent, UIGamePlay* hud) {
  GameObject* dialog = Stretched(e, parent, "ResetConfirm");
  engine::Image* shade = Shade(e, dialog);
  GameObject* card = Card(e, dialog, {0, 40}, {860, 640});
  Label(e, card, "Title", kTop, {0, -120}, {800, 110}, 68, "RESTART LEVEL?", true, kAccent);
  Label(e, card, "Note", kCentre, {0, 30}, {760, 140}, 44, "The level starts again from its first stage.",
        false, kSoft);
  AnimatedButton* no = Button(e, card, "NoButton", kBottom, {-190, 140}, {320, 130}, "Hud Dark", "NO", 56);
  AnimatedButton* yes =
      Button(e, card, "YesButton", kBottom, {190, 140}, {320, 130}, "Hud Yellow", "YES", 56);
  engine::Ref<UIGamePlay> self = hud->ref<UIGamePlay>();
  no->onClick().AddListener([self] {
    if (UIGamePlay* h = self.get()) h->ResetConfirm(false);
  });
  yes->onClick().AddListener([self] {
    if (UIGamePlay* h = self.get()) h->Restart();
  });
  hud->resetConfirm = dialog->ref();
  MakePopup(dialog, shade);
  dialog->SetActive(false);
  return dialog;
}

UIGamePlay* BuildHud(engine::Engine& e, GameObject* canvas, GameObject** inGameUI) {
  GameObject* root = Stretched(e, canvas, "UIGamePlay");
  auto* hud = root->AddComponent<UIGamePlay>();

  // Seen in every level, the tutorial's included.
  // Wide enough for "LEVEL 150" between the settings button and the coins.
  hud->levelText =
      Label(e, root, "LevelText", kTop, {0, -95}, {370, 110}, 60, "LEVEL 1", true)->ref<engine::Text>();
  hud->stageUI = BuildStageBar(e, root)->ref<StageUI>();

  // Hidden while the tutorial runs.
  GameObject* inGame = Stretched(e, root, "InGame");
  *inGameUI = inGame;
  hud->setting =
      MenuButton(e, inGame, "SettingButton", kTopLeft, {90, -95}, "\u2699", "")->ref<AnimatedButton>();

  GameObject* coins = Node(e, inGame, "Coins", kTopRight, {-190, -95}, {320, 104});
  Picture(coins, "Hud Pill");
  Picture(Node(e, coins, "Icon", {0, 0.5f}, {50, 0}, {76, 76}), "Hud Coin");
  engine::Text* gold = Label(e, coins, "Gold", {0, 0.5f}, {168, 0}, {150, 96}, 48, "0", true);
  gold->SetAlignment(Align::MiddleLeft);
  hud->goldLb = gold->ref<engine::Text>();
  hud->addCoinBtn =
      Button(e, coins, "AddCoinButton", {1, 0.5f}, {-46, 0}, {76, 76}, "Hud Plus")->ref<AnimatedButton>();

  // Beside the stage bar, clear of the tallest boards.
  hud->store =
      MenuButton(e, inGame, "StoreButton", kTopLeft, {90, -225}, "\u2666", "SHOP")->ref<AnimatedButton>();
  hud->task =
      MenuButton(e, inGame, "TaskButton", kTopLeft, {222, -225}, "\u2714", "TASKS")->ref<AnimatedButton>();
  hud->achieve = MenuButton(e, inGame, "AchieveButton", kTopRight, {-222, -225}, "\u2756", "PUZZLE")
                     ->ref<AnimatedButton>();
  hud->dailyRewardBtn =
      MenuButton(e, inGame, "GiftButton", kTopRight, {-90, -225}, "\u2605", "GIFT")->ref<AnimatedButton>();

  // Debug aids: shown and answering only in a --dev run.
  hud->lvPassTest = Button(e, inGame, "PassTestButton", kTop, {-105, -345}, {190, 76}, "Hud Red", "PASS", 38)
                        ->ref<AnimatedButton>();
  hud->randomPuzzle =
      Button(e, inGame, "RandomPuzzleButton", kTop, {105, -345}, {190, 76}, "Hud Red", "PIECE", 38)
          ->ref<AnimatedButton>();

  AnimatedButton* restart =
      OfferButton(e, inGame, "RestartButton", -390, "Hud Dark", "\u21BB", "RESTART", false);
  engine::Ref<UIGamePlay> self = hud->ref<UIGamePlay>();
  restart->onClick().AddListener([self] {
    if (UIGamePlay* h = self.get()) h->ResetConfirm(true);
  });
  hud->resetMap = OfferButton(e, inGame, "ResetButton", -130, "Hud Dark", "\u21BA", "RESET", false)
                      ->ref<AnimatedButton>();
  hud->hint =
      OfferButton(e, inGame, "HintButton", 130, "Hud Green", "?", "HINT", true)->ref<AnimatedButton>();
  hud->skip = OfferButton(e, inGame, "SkipButton", 390, "Hud Green", "\u25B6\u25B6", "SKIP", true)
                  ->ref<AnimatedButton>();

  hud->hintScreen = BuildHintStrip(e, root)->ref();

  // The screens the HUD opens; the store keeps the path other screens look it up by.
  BuildFreeCoins(e, root, hud);
  BuildRestartConfirm(e, root, hud);
  hud->dailyTaskScreen = Placeholder(e, root, "DailyTask", "DAILY TASKS", true)->ref();
  hud->storeScreen = Placeholder(e, root, "Store", "STORE", true)->ref();
  hud->achieveScreen = Placeholder(e, root, "Achieve", "PUZZLE COLLECTION", true)->ref();
  GameObject* settingBg = Stretched(e, root, "BG_Setting");
  Picture(settingBg, "", kDim, true);
  settingBg->SetActive(false);
  hud->BG_setting = settingBg->ref();
  hud->settingDialog = Placeholder(e, root, "Setting", "SETTINGS", false, settingBg)->ref();
  hud->dailyRewardScreen = Placeholder(e, root, "DailyReward", "DAILY REWARD", true)->ref();
  return hud;
}

// --- the end-of-level screen

UIEndGame* BuildEndGame(engine::Engine& e, GameObject* canvas, UIManager* ui) {
  GameObject* root = Stretched(e, canvas, "UIEndGame");
  auto* end = root->AddComponent<UIEndGame>();
  end->uiManager = ui->ref<UIManager>();
  GameObject* container = Stretched(e, root, "Container");
  Shade(e, container);
  GameObject* panel = Card(e, container, {0, 40}, {900, 1060});

  Picture(Node(e, panel, "CoinIcon", kCentre, {-135, 150}, {130, 130}), "Hud Coin");
  engine::Text* coin = Label(e, panel, "Coins", kCentre, {100, 150}, {320, 130}, 88, "x0", true);
  coin->SetAlignment(Align::MiddleLeft);
  end->textCoin = coin->ref<engine::Text>();

  GameObject* win = Stretched(e, panel, "WinPanel");
  Label(e, win, "Header", kTop, {0, -110}, {840, 110}, 76, "LEVEL COMPLETE!", true, kAccent);
  end->titleWin = Label(e, win, "Title", kTop, {0, -220}, {800, 80}, 56, "Level 1")->ref<engine::Text>();
  GameObject* slot1 = Node(e, win, "Slot1", kCentre, {-170, 0}, {300, 110});
  Picture(slot1, "Hud Slot");
  Picture(Node(e, slot1, "Icon", {0, 0.5f}, {60, 0}, {76, 76}), "Hud Coin");
  engine::Text* text1 = Label(e, slot1, "Text", {0, 0.5f}, {190, 0}, {180, 100}, 50, "x0", true);
  text1->SetAlignment(Align::MiddleLeft);
  GameObject* slot2 = Node(e, win, "Slot2", kCentre, {170, 0}, {300, 110});
  Picture(slot2, "Hud Slot");
  Picture(Node(e, slot2, "Icon", {0, 0.5f}, {60, 0}, {70, 80}), "Hud Piece");
  engine::Text* text2 = Label(e, slot2, "Text", {0, 0.5f}, {190, 0}, {180, 100}, 50, "x0", true);
  text2->SetAlignment(Align::MiddleLeft);
  end->slot1 = slot1->ref();
  end->text1 = text1->ref<engine::Text>();
  end->slot2 = slot2->ref();
  end->text2 = text2->ref<engine::Text>();
  AnimatedButton* x2 = Button(e, win, "X2Button", kBottom, {0, 330}, {520, 140}, "Hud Green", "x2 COINS", 56);
  Picture(Node(e, x2->gameObject(), "Ad", kTopRight, {-18, -18}, {60, 60}), "Hud Ad");
  end->claimX2Btn = x2->ref<AnimatedButton>();
  end->claimBtn = Button(e, win, "ClaimButton", kBottom, {0, 140}, {520, 140}, "Hud Yellow", "CLAIM", 60)
                      ->ref<AnimatedButton>();

  GameObject* lose = Stretched(e, panel, "LosePanel");
  Label(e, lose, "Header", kTop, {0, -110}, {840, 110}, 76, "OFF THE BOARD!", true, kDanger);
  end->titleLose = Label(e, lose, "Title", kTop, {0, -220}, {800, 80}, 56, "Level 1")->ref<engine::Text>();
  end->firstStageLose =
      Label(e, lose, "FirstStage", kCentre, {0, 0}, {820, 110}, 46, "Try the level again", false, kSoft)
          ->gameObject()
          ->ref();
  end->midStageLose = Label(e, lose, "MidStage", kCentre, {0, 0}, {820, 110}, 46,
                            "So close! Revive to replay this stage", false, kSoft)
                          ->gameObject()
                          ->ref();
  AnimatedButton* revive =
      Button(e, lose, "ReviveButton", kBottom, {0, 330}, {520, 140}, "Hud Green", "REVIVE", 56);
  Picture(Node(e, revive->gameObject(), "Ad", kTopRight, {-18, -18}, {60, 60}), "Hud Ad");
  end->restartStageBtn = revive->ref<AnimatedButton>();
  end->restartBtn =
      Button(e, lose, "RestartLevelButton", kBottom, {0, 140}, {520, 140}, "Hud Yellow", "RESTART", 60)
          ->ref<AnimatedButton>();
  // Always there, from the first moment: the way out for a player who does not want the revive ad.
  end->restartBtn2 =
      Button(e, lose, "RestartLevelButton2", kTopRight, {-20, -20}, {110, 110}, "Hud Round", "\u21BB", 60)
          ->ref<AnimatedButton>();

  end->container = container->ref();
  end->winPanel = win->ref();
  end->losePanel = lose->ref();
  container->SetActive(false);
  return end;
}

// --- the tutorial overlay and dialog

void BuildTutorialOverlay(engine::Engine& e, GameObject* canvas, MainSceneHud& parts) {
  // Nothing on the overlay takes a touch: the player swipes through it.
  GameObject* overlay = Stretched(e, canvas, "Tutorial");
  GameObject* spotlight = Stretched(e, overlay, "Spotlight");
  // The board shows through the spotlight and the title with the stage bar through the top; the shade
  // dims the rest.
  Picture(Node(e, spotlight, "Hole", kCentre, {0, 0}, {820, 940}), "Hud Spot", Color::Clear());
  GameObject* title = e.CreateObject("TitleHole", spotlight);
  title->AddComponent<engine::RectTransform>()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 340});
  Picture(title, "", Color::Clear());
  auto* shade = Stretched(e, spotlight, "Shade")->AddComponent<CutoutMaskUI>();
  shade->SetColor(Color{0, 0, 0, 0.55f});
  shade->SetRaycastTarget(false);

  GameObject* anchor = Node(e, overlay, "Anchor", kCentre, {-150, -100}, {0, 0});
  GameObject* arrow = Node(e, anchor, "Arrow", kCentre, {200, 100}, {300, 100});
  Picture(arrow, "Hud Tutorial Arrow", Color{1, 1, 1, 0.9f});
  // The touch ring glides from the arrow's tail to its tip, turning with the arrow.
  GameObject* hand = Node(e, arrow, "Hand", kCentre, {-120, 0}, {96, 96});
  Picture(hand, "Hud Touch", Color{1, 1, 1, 0.9f});
  GameObject* start = Node(e, arrow, "Start", kCentre, {-120, 0}, {0, 0});
  GameObject* end = Node(e, arrow, "End", kCentre, {110, 0}, {0, 0});
  auto* tutorial = overlay->AddComponent<Tutorial>();
  tutorial->arrow = RectOf(arrow)->ref<engine::RectTransform>();
  tutorial->hand = RectOf(hand)->ref<engine::RectTransform>();
  tutorial->start = RectOf(start)->ref<engine::RectTransform>();
  tutorial->end = RectOf(end)->ref<engine::RectTransform>();
  parts.tutorialOverlay = overlay;

  GameObject* top = Stretched(e, canvas, "DisableTop");
  GameObject* banner = Node(e, top, "Banner", kTop, {0, -380}, {1000, 150});
  Picture(banner, "Hud Strip");
  parts.tutorialText = Label(e, banner, "TutorialText", kCentre, {0, 0}, {960, 140}, 48,
                             "Swipe to knock every ball off the board!", true);
  parts.disableTop = top;
}

void BuildTutorialDialog(engine::Engine& e, GameObject* canvas, UIManager* ui, MainSceneHud& parts) {
  GameObject* root = Stretched(e, canvas, "UITotorial");
  auto* dialog = root->AddComponent<UITotorial>();
  dialog->uiManager = ui->ref<UIManager>();
  GameObject* win = Stretched(e, root, "DialogWin");
  engine::Image* dim = Shade(e, win);
  GameObject* card = Card(e, win, {0, 40}, {860, 780});
  Label(e, card, "Header", kTop, {0, -120}, {800, 120}, 84, "WELL DONE!", true, kAccent);
  dialog->title = Label(e, card, "Title", kTop, {0, -240}, {800, 80}, 56, "Level 1")->ref<engine::Text>();
  Picture(Node(e, card, "CoinIcon", kCentre, {-135, 10}, {130, 130}), "Hud Coin");
  engine::Text* price = Label(e, card, "Price", kCentre, {100, 10}, {320, 130}, 88, "x0", true);
  price->SetAlignment(Align::MiddleLeft);
  dialog->price = price->ref<engine::Text>();
  dialog->nextButton = Button(e, card, "NextButton", kBottom, {0, 150}, {460, 140}, "Hud Yellow", "NEXT", 60)
                           ->ref<AnimatedButton>();
  dialog->dialogWin = win->ref();
  dialog->textTop = parts.tutorialText->gameObject()->parent()->ref();  // the text with its banner
  MakePopup(win, dim);
  win->SetActive(false);
  parts.tutorialDialog = dialog;
}

}  // namespace

MainSceneHud BuildMainSceneHud(engine::Engine& e, GameObject* uiRoot, UIManager* ui) {
  engine::SpriteLibrary& library = engine::SpriteLibrary::Default();
  if (!library.Find("Hud Panel")) library.Load(kHudSprites);

  MainSceneHud parts;
  GameObject* canvas = e.CreateObject("Canvas", uiRoot);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  parts.canvas = canvas;
  // Drawn in this order: the HUD with its screens, the tutorial overlay, the end screen, the dialog.
  parts.hud = BuildHud(e, canvas, &parts.inGameUI);
  BuildTutorialOverlay(e, canvas, parts);
  parts.endGame = BuildEndGame(e, canvas, ui);
  BuildTutorialDialog(e, canvas, ui, parts);

  parts.lobby = Stretched(e, canvas, "UILobby")->AddComponent<UILobby>();
  parts.revive = Stretched(e, canvas, "UIRevive")->AddComponent<UIRevive>();
  parts.revive->uiManager = ui->ref<UIManager>();

  ui->uiGamePlay = parts.hud->ref<UIGamePlay>();
  ui->uiEndGame = parts.endGame->ref<UIEndGame>();
  ui->uITotorial = parts.tutorialDialog->ref<UITotorial>();
  ui->uiLobby = parts.lobby->ref<UILobby>();
  ui->uiRevive = parts.revive->ref<UIRevive>();
  return parts;
}
