/*
 * Drives an AnimatedButton through queued input and fixed 0.01 s frames, and checks its click
 * sound, its delayed listeners and its scale animation. Nothing happens when input is queued; the
 * next engine step handles it, so the tests count frames to place events in time. The fixture
 * counts listener runs in clicks and asks SilentEffects how often the click sound played.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/widgets/AnimatedButton.h"
#include "support/SilentEffects.h"

using engine::Engine;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr int64_t kFrame = 10000;  // 0.01 s
constexpr Vec2 kCentre{540, 960};

// A button in the middle of the screen, with pointer routing and an audio manager whose effects are
// named after their SoundFX value.
class AnimatedButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddModule(&input);

    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* o = engine.CreateObject("Button", canvas);
    o->AddComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                  {400, 200});
    o->AddComponent<engine::Image>();
    button = o->AddComponent<AnimatedButton>();
    button->onClick().AddListener([this] { ++clicks; });
  }
  // input is declared after engine and so is destroyed first; taking it out here keeps engine from
  // holding a pointer to a dead module.
  void TearDown() override { engine.RemoveModule(&input); }

  // Press and release go into separate frames, so a click costs two steps and the release has been
  // handled on return. The left button goes through the pointer queue, the others through the
  // mouse button queue.
  void Click(int mouseButton = 0) {
    if (mouseButton == 0) {
      input.QueuePointer(0, engine::PointerAction::Down, kCentre);
      engine.Step(kFrame);
      input.QueuePointer(0, engine::PointerAction::Up, kCentre);
    } else {
      input.QueueMouseButton(mouseButton, true, kCentre);
      engine.Step(kFrame);
      input.QueueMouseButton(mouseButton, false, kCentre);
    }
    engine.Step(kFrame);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  int ClickSounds() const { return test::SilentEffects::Played(SoundFX::ButtonClick); }
  float Scale() const { return button->transform().localScale().x; }

  // Declared before engine, so the preferences outlive every object that engine tears down.
  engine::Preferences prefs;
  Engine engine;
  engine::Input input;
  test::SilentEffects effects{engine, 4410};
  AnimatedButton* button = nullptr;
  int clicks = 0;
};

TEST_F(AnimatedButtonTest, ALeftClickPlaysTheClickSoundAtOnceAndRunsListenersAfterATenthOfASecond) {
  Click();
  EXPECT_EQ(ClickSounds(), 1);
  EXPECT_EQ(clicks, 0);
  // Click() has already stepped the release frame, so these nine frames reach 0.09 s and the next
  // one 0.1 s. The fifty after that show that the listener runs once only.
  Steps(9);
  EXPECT_EQ(clicks, 0) << "0.09 s after the click";
  Steps(1);
  EXPECT_EQ(clicks, 1) << "0.1 s after the click";
  Steps(50);
  EXPECT_EQ(clicks, 1);
}

TEST_F(AnimatedButtonTest, TheDelayRunsInGameTime) {
  // At half speed a 0.01 s frame adds 0.005 s of game time, so the 0.1 s delay takes 20 frames
  // instead of 10.
  engine.time().SetTimeScale(0.5f);
  Click();
  Steps(19);
  EXPECT_EQ(clicks, 0);
  Steps(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(AnimatedButtonTest, IgnoredClicksPlayNoSoundAndRunNothing) {
  struct Case {
    const char* what;
    int mouseButton;
    bool interactable;
  };
  for (Case c :
       {Case{"right button", 1, true}, Case{"middle button", 2, true}, Case{"not interactable", 0, false}}) {
    engine::Audio::silent()->ClearCalls();
    button->interactable = c.interactable;
    Click(c.mouseButton);
    // Twice the listener delay, so a click that was merely late would still be caught. clicks is
    // not reset between cases, which means a stray run also fails the cases after it.
    Steps(20);
    EXPECT_EQ(clicks, 0) << c.what;
    EXPECT_EQ(ClickSounds(), 0) << c.what;
  }
}

TEST_F(AnimatedButtonTest, NotInteractableStillAnimatesThePress) {
  button->interactable = false;
  input.QueuePointer(0, engine::PointerAction::Down, kCentre);
  // Eleven frames cover the handling of the queued press and the whole shrink; the release below
  // gets the same allowance.
  Steps(11);
  EXPECT_FLOAT_EQ(Scale(), 0.9f) << "pressed: shrunk to minSize";
  input.QueuePointer(0, engine::PointerAction::Up, kCentre);
  Steps(11);
  EXPECT_FLOAT_EQ(Scale(), 1.1f) << "released: the pop's first step";
  Steps(20);
  EXPECT_FLOAT_EQ(Scale(), 1.0f) << "and back to 1";
}

TEST_F(AnimatedButtonTest, DeactivatedWithinTheDelayPlaysTheSoundButRunsNothing) {
  Click();
  // Half of the 0.1 s delay has passed here. The button comes back two frames later and gets
  // another 0.5 s, so a delay that was only paused, not dropped, would show up in clicks.
  Steps(5);
  button->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(Scale(), 1.0f) << "deactivation puts the scale back at once";
  Steps(2);
  button->gameObject()->SetActive(true);
  Steps(50);
  EXPECT_EQ(ClickSounds(), 1);
  EXPECT_EQ(clicks, 0) << "the scheduled action went with the deactivation";
}

TEST_F(AnimatedButtonTest, APopAtStartGoesUpDownAndBack) {
  GameObject* o = engine.CreateObject("Pop");
  // The object stays inactive until isPopupAtStart is set, so the button finds the flag in place
  // when it first becomes active.
  o->SetActive(false);
  auto* pop = o->AddComponent<AnimatedButton>();
  pop->isPopupAtStart = true;
  o->SetActive(true);
  // Both start outside the expected range, so the first samples replace them. low is tracked only
  // once the peak has reached 1.1, which keeps a small scale on the way up from passing as the dip
  // to 0.9.
  float peak = 0, low = 2;
  for (int i = 0; i < 40; ++i) {
    engine.Step(kFrame);
    float s = o->transform().localScale().x;
    peak = std::max(peak, s);
    if (peak >= 1.1f) low = std::min(low, s);
  }
  EXPECT_FLOAT_EQ(peak, 1.1f);
  EXPECT_FLOAT_EQ(low, 0.9f);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.0f);
}

}  // namespace
