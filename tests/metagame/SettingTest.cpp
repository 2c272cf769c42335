/*
 * Runs the settings popup and its sliding switches on a real engine, with a silent audio backend
 * that records calls in place of sound. SettingsRun wires the popup as a hidden object, and its
 * Open follows the order the game uses: switches first, then backdrop and popup. The cases then
 * compare three things that must agree: what a switch shows, what is stored in the preferences and
 * what the music source is doing. SwitchWorld builds a single switch and steps its animation in
 * fixed frames. Preferences are created before a run, so they outlive it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/support/TestAnalytics.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gamedata/support/PlayerWorld.h"
#include "gameplay/hud/HudScreen.h"
#include "gameplay/input/SwipeDetector.h"
#include "metagame/settings/Setting.h"
#include "metagame/settings/SwitchToggle.h"
#include "services/prompts/RateMeDialog.h"

using engine::GameObject;
using OstrevStudio::Scripts::SwipeDetector;

namespace {

constexpr int64_t kFrame = 10000;  // 0.01 s

// One run of the game's settings: an audio manager on the silent backend with a music clip, and the
// popup held hidden, as the main scene holds it.
class SettingsRun {
 public:
  // Both the audio object and the popup stay inactive while their references are filled in. The
  // audio manager is switched on here, but the popup is left for Open, so its creation step finds
  // its references in place.
  SettingsRun() {
    GameObject* audioObject = eng.CreateObject("AudioManager");
    audioObject->SetActive(false);
    auto* audio = audioObject->AddComponent<AudioManager>();
    audio->musicSource = eng.CreateObject("Music", audioObject)->AddComponent<engine::AudioSource>()->ref<engine::AudioSource>();
    audio->sfxSource = eng.CreateObject("Sfx", audioObject)->AddComponent<engine::AudioSource>()->ref<engine::AudioSource>();
    audio->musicClips = {&music};
    audioObject->SetActive(true);

    BG = eng.CreateObject("BG_Setting");
    BG->SetActive(false);
    popup = eng.CreateObject("Setting");
    popup->SetActive(false);
    setting = popup->AddComponent<Setting>();
    setting->BG = BG->ref();
    setting->outsideTouchBtn = eng.CreateObject("Outside", popup)->AddComponent<engine::Button>()->ref<engine::Button>();
    setting->musicTog = Switch("MusicToggle");
    setting->sfxTog = Switch("SfxToggle");
    setting->vibrationTog = Switch("VibrationToggle");
    setting->rateOnApp = eng.CreateObject("Rate", popup)->AddComponent<AnimatedButton>()->ref<AnimatedButton>();
  }

  // The switch is a child of the hidden popup and keeps the toggle's default value until the popup
  // sets it.
  engine::Ref<engine::Toggle> Switch(const std::string& name) {
    return eng.CreateObject(name, popup)->AddComponent<engine::Toggle>()->ref<engine::Toggle>();
  }
  // The HUD's settings button: the switches set up first, then the backdrop and the popup shown.
  void Open() {
    static_cast<HudScreen&>(*setting).BeforeShow();
    BG->SetActive(true);
    popup->SetActive(true);
    SwipeDetector::isSwipe = false;
  }
  // Times the music was started from its beginning since the last call.
  int MusicStarts() {
    // Reading also clears the record, so a second call in a row returns 0. Only plays of the
    // source named Music are counted.
    int starts = 0;
    for (const engine::AudioCall& call : engine::Audio::silent()->calls())
      starts += call.source == "Music" && call.operation == "Play";
    engine::Audio::silent()->ClearCalls();
    return starts;
  }
  bool MusicPlaying() const { return AudioManager::Instance()->musicSource->isPlaying(); }

  // Declared before the engine and so destroyed after it: the audio manager keeps a pointer to
  // this clip.
  engine::AudioClip music{"Music", 1, std::vector<int16_t>(100, 100)};
  engine::Engine eng;
  GameObject* BG = nullptr;
  GameObject* popup = nullptr;
  Setting* setting = nullptr;
};

class SettingTest : public ::testing::Test {
 protected:
  // A new backend for each test starts with an empty call record, and it is in place before a run
  // builds its audio manager.
  SettingTest() {
    engine::Log::SetStderr(false);
    engine::Audio::SetBackend(std::make_unique<engine::SilentAudioBackend>());
  }
  // Outlives the preferences opened inside a test body, so two of them in turn can share one
  // folder and play out a restart.
  player_test::TempDir dir;
};

// The inner block ends the first run and its preferences. The second pair opens the same folder,
// so the choice can reach it only through what was stored.
TEST_F(SettingTest, MusicSwitchedOffStaysOffAtEveryOpeningAndAfterARestart) {
  {
    engine::Preferences prefs(dir.path());
    SettingsRun run;
    AudioManager::SetSettingMusicOn(false);  // chosen off earlier
    run.Open();                              // the first opening runs the popup's creation step
    EXPECT_FALSE(AudioManager::IsSettingMusicOn());
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(prefs.GetInt(AudioManager::SETTING_MUSIC_KEY, -1), 0) << "the stored choice is kept";
    EXPECT_FALSE(run.setting->musicTog->isOn());
    run.setting->Close();
    run.Open();
    EXPECT_FALSE(run.setting->musicTog->isOn());
    // Counts from the start of the run, so it covers switching on the audio manager as well as
    // both openings.
    EXPECT_EQ(run.MusicStarts(), 0) << "no music starts behind the player's back";
  }
  engine::Preferences prefs(dir.path());
  SettingsRun restarted;
  restarted.Open();
  EXPECT_FALSE(AudioManager::IsSettingMusicOn());
  EXPECT_FALSE(restarted.setting->musicTog->isOn());
  EXPECT_TRUE(restarted.setting->sfxTog->isOn()) << "the others show their stored (default) on";
  // The backend is shared with the first run, whose calls were cleared by the count above, so this
  // covers the restarted run alone.
  EXPECT_EQ(restarted.MusicStarts(), 0);
}

// The handler is watched through its effects: the stored setting and the number of times the music
// starts. Setting a switch to the value it already has must leave both alone, which is what makes
// reopening harmless.
TEST_F(SettingTest, ASwitchRunsItsHandlerOnlyWhenItsValueChanges) {
  engine::Preferences prefs;
  SettingsRun run;
  run.Open();
  ASSERT_TRUE(run.setting->musicTog->isOn());
  run.setting->musicTog->SetIsOn(false);  // the player flips it
  EXPECT_FALSE(AudioManager::IsSettingMusicOn());
  run.setting->musicTog->SetIsOn(true);
  EXPECT_TRUE(AudioManager::IsSettingMusicOn());
  // The switch went off and on again, which gives one start; the count is then back at 0 for the
  // next round.
  EXPECT_EQ(run.MusicStarts(), 1);
  EXPECT_TRUE(run.MusicPlaying());
  run.setting->musicTog->SetIsOn(false);
  EXPECT_FALSE(run.MusicPlaying());
  run.setting->musicTog->SetIsOn(true);
  // Switching back on plays the clip from its beginning again; it does not resume where it
  // stopped.
  EXPECT_EQ(run.MusicStarts(), 1);

  run.setting->Close();
  run.Open();
  EXPECT_EQ(run.MusicStarts(), 0) << "stored and shown agree: nothing runs, the music goes on";
  EXPECT_TRUE(run.MusicPlaying());
  run.setting->Close();
  // The popup is closed, so its switch still shows on while the setting is off. The next opening
  // finds the difference, flips the switch and so runs the handler that stops the music.
  AudioManager::SetSettingMusicOn(false);  // changed elsewhere
  run.Open();
  EXPECT_FALSE(run.setting->musicTog->isOn());
  EXPECT_FALSE(run.MusicPlaying()) << "reopening applies it";

  run.setting->sfxTog->SetIsOn(false);
  run.setting->vibrationTog->SetIsOn(false);
  EXPECT_FALSE(AudioManager::IsSettingSfxOn());
  EXPECT_FALSE(AudioManager::IsSettingVibrateOn());
  EXPECT_EQ(prefs.GetInt(AudioManager::SETTING_SFX_KEY, -1), 0);
  EXPECT_EQ(prefs.GetInt(AudioManager::SETTING_VIBRATE, -1), 0);
}

// Both ways run on the same popup, so the second round also shows that it opens properly after
// having been closed.
TEST_F(SettingTest, CloseAndATapAroundTheDialogHideBothAndGiveSwipesBack) {
  engine::Preferences prefs;
  SettingsRun run;
  for (int way = 0; way < 2; ++way) {
    run.Open();
    if (way == 0)
      run.setting->Close();
    else
      run.setting->outsideTouchBtn->onClick().Invoke();
    EXPECT_FALSE(run.BG->activeSelf()) << way;
    EXPECT_FALSE(run.popup->activeSelf()) << way;
    EXPECT_TRUE(SwipeDetector::isSwipe) << way;
  }
}

// The first call goes straight to the method with no prompt in the scene, the second through the
// button once a prompt exists.
TEST_F(SettingTest, TheRateButtonOpensTheStorePageThroughTheRatingPromptAndNothingWithoutOne) {
  engine::Preferences prefs;
  SettingsRun run;
  analytics_test::TestAnalytics analytics(run.eng);
  run.Open();
  // Started before the first call, so the count of 1 at the end covers both attempts.
  engine::LogCapture log;
  run.setting->RateOnApp();
  EXPECT_EQ(analytics.Events("rate_me_click").size(), 0u) << "no rating prompt: nothing happens";

  run.eng.CreateObject("RateMeDialog")->AddComponent<RateMeDialog>();
  run.setting->rateOnApp->onClick().Invoke();
  EXPECT_EQ(analytics.Events("rate_me_click").size(), 1u);
  EXPECT_EQ(log.Count("OpenURL: market://details?id=com.ostrev.knockroll"), 1);
}

// A switch with its track as the handle's parent, the way the popup lays it out.
struct SwitchWorld {
  // The track stays inactive until its colours and the handle's place are set, because the
  // component takes them as its off look when it wakes. The toggle gets its value before the
  // component exists, so a switch that starts on has to be read, not heard as a change.
  explicit SwitchWorld(bool on) {
    GameObject* track = eng.CreateObject("Switch");
    track->SetActive(false);
    track->AddComponent<engine::RectTransform>();
    background = track->AddComponent<engine::Image>();
    background->SetColor(kTrackOff);
    toggle = track->AddComponent<engine::Toggle>();
    toggle->SetIsOn(on);
    GameObject* knob = eng.CreateObject("Handle", track);
    handle = knob->AddComponent<engine::RectTransform>();
    // The y of 4 makes the mirroring visible on both axes: the on spot is (50, -4).
    handle->SetAnchoredPosition({-50, 4});
    knobImage = knob->AddComponent<engine::Image>();
    knobImage->SetColor(kKnobOff);
    look = track->AddComponent<SwitchToggle>();
    look->uiHandleRectTransform = handle->ref<engine::RectTransform>();
    look->backgroundActiveColor = kTrackOn;
    look->handleActiveColor = kKnobOn;
    track->SetActive(true);
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 0.4 s is 40 frames.
    for (int i = 0; i < static_cast<int>(s * 100 + 0.5); ++i) eng.Step(kFrame);
  }

  static constexpr engine::Color kTrackOff{0.3f, 0.3f, 0.3f, 1}, kTrackOn{0, 1, 0, 1};
  static constexpr engine::Color kKnobOff{0.8f, 0.8f, 0.8f, 1}, kKnobOn{1, 1, 1, 1};
  engine::Engine eng;
  engine::Image* background = nullptr;
  engine::Image* knobImage = nullptr;
  engine::RectTransform* handle = nullptr;
  engine::Toggle* toggle = nullptr;
  SwitchToggle* look = nullptr;
};

// Exact on purpose: a finished animation must land on its target colour, not merely close to it.
bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The handle and its colour are done after 0.4 s while the track needs 0.6 s, so the check in
// between catches them at different stages.
TEST(SwitchToggleTest, ASwitchOnAtCreationSlidesToTheMirroredSpotAndTakesTheOnColours) {
  SwitchWorld w(true);
  EXPECT_EQ(w.look->handlePosition, (engine::Vec2{-50, 4})) << "the off spot is captured";
  EXPECT_TRUE(Same(w.look->backgroundDefaultColor, SwitchWorld::kTrackOff));
  w.Seconds(0.4);
  EXPECT_EQ(w.handle->anchoredPosition(), (engine::Vec2{50, -4}));
  EXPECT_TRUE(Same(w.knobImage->color(), SwitchWorld::kKnobOn));
  EXPECT_FALSE(Same(w.background->color(), SwitchWorld::kTrackOn)) << "the track takes 0.6 s";
  w.Seconds(0.2);
  EXPECT_TRUE(Same(w.background->color(), SwitchWorld::kTrackOn));

  w.toggle->SetIsOn(false);
  // Long enough for the slower track; the way back ends on the captured spot and colours.
  w.Seconds(0.6);
  EXPECT_EQ(w.handle->anchoredPosition(), (engine::Vec2{-50, 4}));
  EXPECT_TRUE(Same(w.background->color(), SwitchWorld::kTrackOff));
  EXPECT_TRUE(Same(w.knobImage->color(), SwitchWorld::kKnobOff));
}

TEST(SwitchToggleTest, ASwitchOffAtCreationKeepsItsLookAndStopsFollowingOnceDestroyed) {
  SwitchWorld w(false);
  w.Seconds(0.6);
  EXPECT_EQ(w.handle->anchoredPosition(), (engine::Vec2{-50, 4}));
  EXPECT_TRUE(Same(w.background->color(), SwitchWorld::kTrackOff));

  // Only the component goes; the toggle and the handle stay. Flipping the toggle afterwards must
  // reach no leftover listener, and the handle stays where it was.
  w.eng.Destroy(w.look);
  w.eng.Step(kFrame);
  w.toggle->SetIsOn(true);
  w.Seconds(0.6);
  EXPECT_EQ(w.handle->anchoredPosition(), (engine::Vec2{-50, 4}));
}

}  // namespace
