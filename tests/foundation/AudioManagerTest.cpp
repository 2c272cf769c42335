/*
 * Checks AudioManager against the game's real clip data and a silent backend that records each
 * call instead of being heard. Make() builds a manager with its music and effect sources, the
 * tests call it directly, and the results are read from the backend's journal, the sources, the
 * stored preferences and the vibration count. Manager instance, backend and vibration count are
 * process-wide, so SetUp() renews the latter two before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/Vibration.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "foundation/audio/AudioManager.h"

using engine::Engine;
using engine::GameObject;

namespace {

constexpr int64_t kFrame = 10000;  // 0.01 s
// Make() adds the effect clips in this order, and PlayOneHit(SoundFX::GameWin) is expected to play
// the clip named GameWin, so the list must follow the order of SoundFX. If kSoundFXCount grows
// without a new name here, the last entries are null pointers.
const char* const kEffects[kSoundFXCount] = {"PopupOpen",    "PopupClose",     "ButtonClick", "AddCoin",
                                             "SubtractCoin", "ClaimDailyTask", "CoinItem",    "CoinPuzzle",
                                             "GameLose",     "GameWin",        "Knock"};

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Audio::SetBackend(std::make_unique<engine::SilentAudioBackend>());
    // A borrowed pointer: Audio owns the backend, so this one must be fetched again if a test sets
    // another.
    silent = engine::Audio::silent();
    library = std::make_shared<engine::AudioClipLibrary>();
    // A fatal failure in SetUp() skips the test body, so no test runs with an empty library.
    ASSERT_TRUE(library->Load("audio/game.json")) << "the game's clips build from their data";
    engine::Vibration::ResetCount();
  }

  // An audio manager as the start-up scene makes it, with the game's clips.
  AudioManager* Make(const std::string& name = "AudioManager") {
    GameObject* root = engine.CreateObject(name);
    // Kept inactive while the sources and clips are filled in, so the manager is complete when it
    // is activated on the last lines. With a manager already present the new one destroys itself,
    // so don't keep the returned pointer across a step then.
    root->SetActive(false);
    auto* manager = root->AddComponent<AudioManager>();
    auto* music = engine.CreateObject("Music", root)->AddComponent<engine::AudioSource>();
    music->SetLoop(true);
    auto* sfx = engine.CreateObject("Sfx", root)->AddComponent<engine::AudioSource>();
    manager->musicSource = music->ref<engine::AudioSource>();
    manager->sfxSource = sfx->ref<engine::AudioSource>();
    manager->clips = library;
    manager->musicClips = {library->Find("Music")};
    for (const char* effect : kEffects) manager->sfxClips.push_back(library->Find(effect));
    root->SetActive(true);
    return manager;
  }

  engine::Preferences prefs;
  Engine engine;
  engine::SilentAudioBackend* silent = nullptr;
  std::shared_ptr<engine::AudioClipLibrary> library;
};

TEST_F(AudioManagerTest, TheGameHasAMusicLoopAndADistinctClipForEveryEffect) {
  const engine::AudioClip* music = library->Find("Music");
  ASSERT_NE(music, nullptr);
  EXPECT_GE(music->length(), 4.0) << "a loop, not a jingle";
  for (int i = 0; i < kSoundFXCount; ++i) {
    const engine::AudioClip* clip = library->Find(kEffects[i]);
    ASSERT_NE(clip, nullptr) << kEffects[i];
    EXPECT_GT(clip->length(), 0.0);
    EXPECT_LE(clip->length(), 1.5) << kEffects[i] << " is a short effect";
    // Compares each pair once: the third effect against the first two. The earlier passes have
    // already asserted that those clips exist, so the inner lookup can be dereferenced.
    for (int j = 0; j < i; ++j)
      EXPECT_NE(clip->samples(), library->Find(kEffects[j])->samples())
          << kEffects[i] << " vs " << kEffects[j];
  }
}

TEST_F(AudioManagerTest, SwitchesReadAbsentAsOnAndAnythingButOneAsOff) {
  using Getter = bool (*)();
  struct Switch {
    const char* key;
    Getter get;
  };
  const Switch switches[] = {{AudioManager::SETTING_MUSIC_KEY, &AudioManager::IsSettingMusicOn},
                             {AudioManager::SETTING_SFX_KEY, &AudioManager::IsSettingSfxOn},
                             {AudioManager::SETTING_VIBRATE, &AudioManager::IsSettingVibrateOn}};
  // Pairs with expected by index; nullopt leaves the key unwritten. Only 1 or an absent key means
  // on, so 2 and -1 read as off.
  const std::optional<int> stored[] = {std::nullopt, 1, 0, 2, -1};
  const bool expected[] = {true, true, false, false, false};
  // The getters are static and must give the same answers with and without a manager alive.
  for (bool live : {false, true}) {
    for (int i = 0; i < 5; ++i) {
      for (const Switch& s : switches) {
        // A new store for each combination keeps a value written for one switch from reaching the
        // next. It takes the place of the fixture's prefs for this pass.
        engine::Preferences store;  // current while it lives
        if (stored[i]) store.SetInt(s.key, *stored[i]);
        Engine local;
        if (live) {
          GameObject* o = local.CreateObject("AudioManager");
          o->AddComponent<AudioManager>();
        }
        // In the failure message 99 stands for an absent key.
        EXPECT_EQ(s.get(), expected[i])
            << s.key << " stored " << (stored[i] ? *stored[i] : 99) << " live " << live;
      }
    }
  }
}

TEST_F(AudioManagerTest, WritingASwitchStoresItAtOnceAndStartsOrStopsNothing) {
  AudioManager* audio = Make();
  audio->PlayMusicBackground(0);
  AudioManager::SetSettingMusicOn(false);
  EXPECT_FALSE(AudioManager::IsSettingMusicOn());
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(prefs.GetInt(AudioManager::SETTING_MUSIC_KEY, -1), 0);
  EXPECT_TRUE(audio->musicSource->isPlaying()) << "the caller stops the music itself";
  // Drops the Play recorded by the first PlayMusicBackground, so the count below covers only the
  // second call.
  silent->ClearCalls();
  audio->PlayMusicBackground(0);
  EXPECT_EQ(silent->Count("Play"), 0) << "with music off, nothing restarts";
  AudioManager::SetSettingSfxOn(false);
  AudioManager::SetSettingVibrateOn(false);
  EXPECT_EQ(prefs.GetInt(AudioManager::SETTING_SFX_KEY, -1), 0);
  EXPECT_EQ(prefs.GetInt(AudioManager::SETTING_VIBRATE, -1), 0);
  audio->PlayOneHit(SoundFX::Knock);
  audio->Vibrate();
  EXPECT_EQ(silent->Count("PlayOneShot"), 0);
  EXPECT_EQ(engine::Vibration::count(), 0);
  // Switching vibration back on shows that the zero above came from the switch and not from a
  // Vibrate() that never counts.
  AudioManager::SetSettingVibrateOn(true);
  audio->Vibrate();
  EXPECT_EQ(engine::Vibration::count(), 1);
}

TEST_F(AudioManagerTest, OneShotsOverlapAndPlayTheirEffectsClip) {
  AudioManager* audio = Make();
  audio->PlayMusicBackground(0);
  audio->PlayOneHit(SoundFX::GameWin);
  audio->PlayOneHit(SoundFX::Knock);
  audio->PlayOneHit(SoundFX::Knock);
  // A single short frame, so none of the three has time to finish. Knock is played twice and must
  // count twice: a repeat doesn't cut off the earlier one.
  engine.Step(kFrame);
  EXPECT_EQ(silent->ActiveOneShots("Sfx"), 3) << "each one-shot plays over the others";
  EXPECT_TRUE(audio->musicSource->isPlaying()) << "and over the music";
  std::vector<std::string> played;
  for (const engine::AudioCall& call : silent->calls())
    if (call.operation == "PlayOneShot") played.push_back(call.clip);
  EXPECT_EQ(played, (std::vector<std::string>{"GameWin", "Knock", "Knock"}));
}

TEST_F(AudioManagerTest, ASecondManagerDestroysItselfAndSilencesTheFirst) {
  AudioManager* first = Make();
  first->PlayMusicBackground(0);
  first->PlayOneHit(SoundFX::GameWin);
  // Half a second of play moves the music off its start; without it the check for time 0 below
  // would prove nothing.
  for (int i = 0; i < 50; ++i) engine.Step(kFrame);
  // Its own name lets Find() tell the copy from the first manager, and the step after it gives the
  // copy's removal a frame to take effect.
  Make("AudioManager copy");
  engine.Step(kFrame);
  EXPECT_EQ(AudioManager::Instance(), first);
  EXPECT_EQ(engine.Find("AudioManager copy"), nullptr);
  EXPECT_FALSE(first->musicSource->isPlaying());
  EXPECT_EQ(first->musicSource->time(), 0.0) << "rewound";
  EXPECT_EQ(silent->ActiveOneShots("Sfx"), 0);
  EXPECT_TRUE(first->gameObject()->isPersistent());
  // The silencing is a one-time stop: the first manager keeps its sources and can start the music
  // again.
  first->PlayMusicBackground(0);
  EXPECT_TRUE(first->musicSource->isPlaying()) << "until the next PlayMusicBackground";
}

}  // namespace
