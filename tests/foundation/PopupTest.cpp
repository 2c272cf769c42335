/*
 * Opens and closes a Popup on a dialog and reads back its active flag, the background's alpha, the
 * sounds played and the close action. A test calls Make, activates the dialog, which opens the
 * popup, and then steps frames of 0.01 s, so that a duration becomes a frame count. Make also
 * fills the fixture's dialog, animator and background pointers, which the checks use afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/widgets/Popup.h"
#include "support/SilentEffects.h"

using engine::Engine;
using engine::GameObject;

namespace {

constexpr int64_t kFrame = 10000;  // 0.01 s

// A dialog with a dimmed background and an "Open" / "Close" animator, behind which the game is paused.
class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Game time stands still in these tests, so a fade or hide that still completes must be
    // running on real time.
    engine.time().SetTimeScale(0);
  }

  Popup* Make(bool closeAnimation, bool withBackground) {
    dialog = engine.CreateObject("Dialog");
    // The dialog stays inactive while it is wired up, so the popup opens only when the test
    // activates it, with its fields already set.
    dialog->SetActive(false);
    engine::Animator::Controller c;
    c.states = {{"Open", 0.3f, false}, {"Close", 0.3f, false}};
    c.defaultState = "Open";
    animator = dialog->AddComponent<engine::Animator>();
    animator->SetController(c);
    auto* popup = dialog->AddComponent<Popup>();
    // The popup hides the very object it sits on, so closing also deactivates the popup itself.
    popup->objectWillDisable = dialog->ref();
    popup->isHasCloseAnimation = closeAnimation;
    if (withBackground) {
      background = engine.CreateObject("Background", dialog)->AddComponent<engine::Image>();
      background->SetColor(engine::Color{0, 0, 0, 0.6f});
      popup->imgBg = background->ref<engine::Image>();
    }
    return popup;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  int Sounds(SoundFX fx) const { return test::SilentEffects::Played(fx); }

  engine::Preferences prefs;
  Engine engine;
  test::SilentEffects effects{engine, 441};
  GameObject* dialog = nullptr;
  engine::Animator* animator = nullptr;
  engine::Image* background = nullptr;
};

TEST_F(PopupTest, OpeningPlaysTheOpenSoundAndFadesTheBackgroundInOverRealTime) {
  Popup* popup = Make(true, true);
  dialog->SetActive(true);
  EXPECT_FLOAT_EQ(popup->alphaMax, 0.6f) << "the background's own alpha is the full one";
  EXPECT_EQ(Sounds(SoundFX::PopupOpen), 1);
  EXPECT_FLOAT_EQ(background->color().a, 0);
  Steps(55);
  EXPECT_FLOAT_EQ(background->color().a, 0.6f) << "0.55 s of real time at time scale 0";
  EXPECT_FLOAT_EQ(background->color().r, 0) << "the colour is kept";
}

TEST_F(PopupTest, CloseWithAnimationHidesAfterHalfARealSecondAndRunsItsActionFirst) {
  Popup* popup = Make(true, true);
  dialog->SetActive(true);
  // 0.6 s lets the opening fade finish, so the close starts from the full alpha of 0.6.
  Steps(60);
  std::vector<std::string> order;
  popup->SetCallbackCompleteClosePopup(
      [&] { order.push_back(dialog->activeSelf() ? "action" : "late action"); });
  popup->_Close();
  EXPECT_EQ(animator->currentState(), "Close");
  EXPECT_EQ(Sounds(SoundFX::PopupClose), 1);
  EXPECT_FLOAT_EQ(background->color().a, 0.6f);
  // 49 frames make 0.49 s, just short of the half second; the next one reaches it.
  Steps(49);
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_TRUE(order.empty());
  Steps(1);
  EXPECT_FALSE(dialog->activeSelf()) << "0.5 s of real time at time scale 0";
  EXPECT_EQ(order, (std::vector<std::string>{"action"}));
}

TEST_F(PopupTest, CloseWithoutAnimationHidesAtOnceWithNoSoundFadeOrAction) {
  Popup* popup = Make(false, true);
  dialog->SetActive(true);
  Steps(60);
  bool ran = false;
  popup->SetCallbackCompleteClosePopup([&] { ran = true; });
  popup->_Close();
  EXPECT_FALSE(dialog->activeSelf());
  // A further 0.6 s outlasts the half second of an animated close, so an action that was merely
  // late would show up here.
  Steps(60);
  EXPECT_FALSE(ran);
  EXPECT_EQ(Sounds(SoundFX::PopupClose), 0);
  EXPECT_FLOAT_EQ(background->color().a, 0.6f) << "no fade";
}

TEST_F(PopupTest, APopupWithoutBackgroundOpensAndClosesWithoutAFade) {
  // imgBg is left unset here, and both opening and closing must cope with that.
  Popup* popup = Make(true, false);
  dialog->SetActive(true);
  popup->_Close();
  Steps(50);
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_EQ(Sounds(SoundFX::PopupOpen), 1);
  EXPECT_EQ(Sounds(SoundFX::PopupClose), 1);
}

TEST_F(PopupTest, HiddenByOthersDuringTheCloseTheActionNeverRunsAndReopeningClearsIt) {
  Popup* popup = Make(true, true);
  dialog->SetActive(true);
  int runs = 0;
  popup->SetCallbackCompleteClosePopup([&] { ++runs; });
  popup->_Close();
  // The dialog is hidden 0.2 s into the 0.5 s close, which drops the rest of the close together
  // with its action.
  Steps(20);
  dialog->SetActive(false);
  Steps(60);
  EXPECT_EQ(runs, 0);
  dialog->SetActive(true);  // reopening clears the action
  // This close runs to its end and hides the dialog, yet the count stays 0. An action therefore
  // has to be set after the popup opens, and set again for each opening.
  popup->_Close();
  Steps(60);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(dialog->activeSelf());
}

}  // namespace
