/*
 * Builds the main scene's HUD into a bare engine and checks its layout and touch behaviour from
 * world rectangles and raycasts, with no frame stepped. SetUp ties the panels to their holder; the
 * tests then open what they need by setting objects active and measure it at once. Coordinates are
 * those of the 1080 x 1920 canvas, with y growing upwards. The board's rectangle is the shared
 * yardstick: swipes start there, so neither the HUD nor the tutorial overlay may catch a touch in
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/MainSceneHud.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Rect.h"
#include "engine/support/RectOverlap.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/endgame/UIEndGame.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/level/UIManager.h"
#include "gameplay/tutorial/UITotorial.h"
#include "sdk/ads/AdNetwork.h"

using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using engine_test::Overlap;

namespace {

// The smallest font that stays readable when the 1080 x 1920 canvas is shown in a 540 x 960 window.
constexpr int kSmallestFont = 32;

// The board's area on screen for the largest board (9 x 12 cells at 91.4 pixels a cell), with a margin.
const Rect kBoard{120, 400, 840, 1120};

class MainSceneHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    GameObject* root = eng.CreateObject("UIManager");
    // The root stays inactive until the HUD is complete, so that it is activated with its panels
    // already in place.
    root->SetActive(false);
    ui = root->AddComponent<UIManager>();
    hud = BuildMainSceneHud(eng, root, ui);
    root->SetActive(true);
  }

  // Every point of the board's area that a touch could start a swipe from lies over no UI.
  int TouchTargetsOverTheBoard() const {
    int hits = 0;
    // Samples the area every 40 pixels, edges included: x from 120 to 960 gives 22 columns and y
    // from 400 to 1520 gives 29 rows, 638 points in all. Something narrower than 40 pixels could
    // fall between them.
    for (float x = kBoard.xMin(); x <= kBoard.xMax(); x += 40)
      for (float y = kBoard.yMin(); y <= kBoard.yMax(); y += 40)
        if (input.eventSystem().Raycast(eng, {x, y})) ++hits;
    return hits;
  }
  std::vector<AnimatedButton*> ShownButtons(GameObject* under) const {
    return under->GetComponentsInChildren<AnimatedButton>();
  }

  // Each test gets its own engine; ui and the panels in hud point to objects living in it, so they
  // are good only as long as eng is.
  engine::Engine eng;
  engine::Input input;
  UIManager* ui = nullptr;
  MainSceneHud hud;
};

TEST_F(MainSceneHudTest, ThePanelHolderReachesEveryPanel) {
  EXPECT_EQ(ui->uiGamePlay.get(), hud.panels.hud);
  EXPECT_EQ(ui->uiEndGame.get(), hud.panels.endGame);
  EXPECT_EQ(ui->uITotorial.get(), hud.panels.tutorialDialog);
  EXPECT_TRUE(ui->uiLobby);
  EXPECT_TRUE(ui->uiRevive);
  EXPECT_NE(ui->gameObject()->FindByPath("Canvas/UIGamePlay/Store"), nullptr) << "the store panel's path";
  EXPECT_FALSE(hud.panels.endGame->container->activeSelf()) << "the end screen starts closed";
  EXPECT_FALSE(hud.panels.tutorialDialog->dialogWin->activeSelf());
}

TEST_F(MainSceneHudTest, EveryLabelIsReadableInAHalfSizeWindow) {
  // Open everything that can show, so no label escapes the check.
  hud.panels.endGame->container->SetActive(true);
  hud.panels.endGame->winPanel->SetActive(true);
  hud.panels.endGame->losePanel->SetActive(true);
  hud.panels.tutorialDialog->dialogWin->SetActive(true);
  for (const engine::Ref<GameObject>* screen :
       {&hud.panels.hud->reward, &hud.panels.hud->resetConfirm, &hud.panels.hud->storeScreen, &hud.panels.hud->settingDialog,
        &hud.panels.hud->dailyRewardScreen, &hud.panels.hud->hintScreen})
    (*screen)->SetActive(true);
  int labels = 0;
  const Rect screen{0, 0, 1080, 1920};
  for (engine::Text* text : hud.canvas->GetComponentsInChildren<engine::Text>()) {
    ++labels;
    // Shown at half size, a font of 32 comes out at 16 pixels.
    EXPECT_GE(text->fontSize(), kSmallestFont) << text->gameObject()->name() << " \"" << text->text() << "\"";
    Rect r = text->rectTransform()->WorldRect();
    EXPECT_TRUE(screen.Contains(r.min()) && screen.Contains(r.max())) << text->gameObject()->name();
  }
  // Keeps the loop from passing on an empty or mostly hidden canvas.
  EXPECT_GT(labels, 40);
}

TEST_F(MainSceneHudTest, TheHudLeavesTheBoardFreeForSwipesAndItsButtonsApart) {
  // The hint screen is opened too, as it can show during play and must not catch a swipe either.
  hud.panels.hud->hintScreen->SetActive(true);
  EXPECT_EQ(TouchTargetsOverTheBoard(), 0);

  std::vector<GameObject*> buttons;
  for (AnimatedButton* b : ShownButtons(hud.panels.inGameUI)) buttons.push_back(b->gameObject());
  ASSERT_GE(buttons.size(), 10u);
  ASSERT_NE(hud.panels.syncButton, nullptr);
  EXPECT_TRUE(hud.panels.syncButton->gameObject()->activeInHierarchy()) << "the sync button is on the HUD";
  // Added by hand because the list above is gathered under inGameUI alone; from here it meets the
  // same checks as the others.
  buttons.push_back(hud.panels.syncButton->gameObject());
  const Rect title = hud.panels.hud->levelText->rectTransform()->WorldRect();
  for (size_t i = 0; i < buttons.size(); ++i) {
    Rect a = buttons[i]->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_FALSE(Overlap(a, kBoard)) << buttons[i]->name() << " lies over the board";
    // The banner takes the bottom strip of the screen, so a button has to begin at or above its
    // height.
    EXPECT_GE(a.yMin(), sdk::AdNetwork::kBannerHeight) << buttons[i]->name() << " lies under the banner";
    EXPECT_FALSE(Overlap(a, title)) << buttons[i]->name() << " lies over the level title";
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      Rect b = buttons[j]->GetComponent<engine::RectTransform>()->WorldRect();
      // The plus button sits on the coins: one inside another is meant; a partial overlap is not.
      bool nested =
          (a.xMin() >= b.xMin() && a.xMax() <= b.xMax()) || (b.xMin() >= a.xMin() && b.xMax() <= a.xMax());
      if (!nested) {
        EXPECT_FALSE(Overlap(a, b)) << buttons[i]->name() << " and " << buttons[j]->name();
      }
    }
  }
}

TEST_F(MainSceneHudTest, TheFreeCoinsOfferHasAVisibleCloseButton) {
  GameObject* offer = hud.panels.hud->reward.get();
  offer->SetActive(true);
  GameObject* close = offer->FindByPath("Card/CloseButton");
  ASSERT_NE(close, nullptr);
  const Rect card = offer->FindByPath("Card")->GetComponent<engine::RectTransform>()->WorldRect();
  const Rect button = close->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_TRUE(card.Contains(button.min()) && card.Contains(button.max())) << "on the card, where it is seen";
  ASSERT_NE(close->GetComponentInChildren<engine::Text>(), nullptr);
  EXPECT_FALSE(close->GetComponentInChildren<engine::Text>()->text().empty());
  close->GetComponent<AnimatedButton>()->onClick().Invoke();
  // The handler has to hide the offer within the call itself: no frame runs in between.
  EXPECT_FALSE(offer->activeSelf());
}

TEST_F(MainSceneHudTest, TheTutorialOverlayTakesNoTouch) {
  hud.panels.inGameUI->SetActive(false);  // as during the tutorial
  hud.panels.tutorialOverlay->SetActive(true);
  hud.panels.disableTop->SetActive(true);
  EXPECT_EQ(TouchTargetsOverTheBoard(), 0);
  // This point is above the board's top edge at 1520, so the grid of touches does not reach it.
  EXPECT_EQ(input.eventSystem().Raycast(eng, {540, 1700}), nullptr) << "nor does the top text";
}

TEST_F(MainSceneHudTest, AnOpenDialogTakesEveryTouch) {
  hud.panels.endGame->container->SetActive(true);
  // Two opposite corners and the centre stand for the whole screen: at 20 pixels from the edges, a
  // dialog that took touches only on a card in the middle would fail.
  for (Vec2 p : {Vec2{20, 20}, Vec2{540, 960}, Vec2{1060, 1900}})
    EXPECT_NE(input.eventSystem().Raycast(eng, p), nullptr) << p.x << ", " << p.y;
}

}  // namespace
