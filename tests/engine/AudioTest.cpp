/*
 * Checks sound from clip building to playback. ClipSynth turns JSON notes into samples,
 * AudioClipLibrary holds named clips, and an AudioSource passes its calls to the current Audio
 * backend. Most playback tests use the silent backend, which records calls and moves on only as
 * the engine steps, so end times can be checked to the frame. The mixer tests run against SDL's
 * dummy driver, where time is real and positions are checked as bounds. The backend is shared
 * static state, so each fixture sets up the one it needs through Audio::Init.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/Vibration.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"

using engine::Audio;
using engine::AudioClip;
using engine::AudioClipLibrary;
using engine::AudioSource;
using engine::ClipSynth;
using engine::Engine;
using engine::GameObject;
using engine::SilentAudioBackend;
using Json = nlohmann::ordered_json;

namespace {

// Builds one sine note at 440 Hz and half volume. If the build fails, the test is marked as failed
// and an empty clip is returned, so the caller does not read through an empty result.
AudioClip Tone(const std::string& name, double seconds, int channels = 1) {
  Json description = {{"channels", channels},
                      {"notes", {{{"wave", "sine"}, {"freq", 440}, {"duration", seconds}, {"volume", 0.5}}}}};
  std::string error;
  auto clip = ClipSynth::Build(name, description, &error);
  EXPECT_TRUE(clip) << error;
  return clip ? *clip : AudioClip();
}

// Sign changes between neighbouring non-zero samples of the first channel.
int ZeroCrossings(const AudioClip& clip) {
  int crossings = 0;
  int previous = 0;
  for (size_t i = 0; i < clip.samples().size(); i += static_cast<size_t>(clip.channels())) {
    int s = clip.samples()[i];
    // Zeros are skipped without touching previous, so a wave that lands exactly on zero is counted
    // once: 5, 0, -3, -4, 2 gives two crossings.
    if (s == 0) continue;
    if (previous != 0 && (s > 0) != (previous > 0)) ++crossings;
    previous = s;
  }
  return crossings;
}

// A scene with one source on a fresh silent backend; frames run at 0.01 s of real time.
class AudioTest : public ::testing::Test {
 protected:
  // Members are built in this order: the object needs the engine, and the source needs the object.
  Engine engine;
  GameObject* object = engine.CreateObject("Music");
  AudioSource* source = object->AddComponent<AudioSource>();
  SilentAudioBackend* silent = nullptr;
  AudioClip song = Tone("Song", 1.0);
  AudioClip quarter = Tone("Quarter", 0.25);
  AudioClip click = Tone("Click", 0.1);

  void SetUp() override {
    engine::Log::SetStderr(false);
    Audio::Init(false);
    silent = Audio::silent();
    ASSERT_NE(silent, nullptr);
  }
  void Frames(int n) {
    // Step takes microseconds, so 100 frames make one second.
    for (int i = 0; i < n; ++i) engine.Step(10000);
  }
  // Flattens the recorded calls into text such as "Play Song", so that one comparison covers both
  // their order and their clips.
  std::vector<std::string> Operations() const {
    std::vector<std::string> out;
    for (const auto& call : silent->calls()) out.push_back(call.operation + " " + call.clip);
    return out;
  }
};

TEST_F(AudioTest, OneShotsPlayOverTheOwnSoundWithoutStoppingIt) {
  source->SetClip(&song);
  source->SetVolume(0.8f);
  source->Play();
  source->PlayOneShot(&click);
  source->PlayOneShot(&quarter, 0.5f);

  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(silent->ActiveOneShots("Music"), 2);
  EXPECT_EQ(Operations(),
            (std::vector<std::string>{"Play Song", "PlayOneShot Click", "PlayOneShot Quarter"}));
  const auto& calls = silent->calls();
  EXPECT_EQ(calls[1].source, "Music");
  // A one-shot's level is the source volume times its own scale: 0.8 * 1 for the click and 0.8 *
  // 0.5 = 0.4 for the quarter.
  EXPECT_FLOAT_EQ(calls[1].volume, 0.8f);
  EXPECT_FLOAT_EQ(calls[2].volume, 0.4f);

  // The click ends on its own while the song and the longer one-shot go on.
  Frames(10);
  EXPECT_EQ(silent->ActiveOneShots("Music"), 1);
  EXPECT_TRUE(source->isPlaying());
  // With the ten frames before, this makes 25, exactly the 0.25 s of the longer one-shot.
  Frames(15);
  EXPECT_EQ(silent->ActiveOneShots("Music"), 0);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, PlayRestartsTheOwnSoundButLeavesOneShots) {
  source->SetClip(&song);
  source->Play();
  source->PlayOneShot(&quarter);
  // After 0.2 s the one-shot has 0.05 s left, so it must still be active when Play puts the
  // source's own sound back to 0.
  Frames(20);
  source->Play();
  EXPECT_DOUBLE_EQ(source->time(), 0.0);
  EXPECT_EQ(silent->ActiveOneShots("Music"), 1);
}

TEST_F(AudioTest, StopPauseAndUnPause) {
  source->SetClip(&song);
  source->Play();
  source->PlayOneShot(&quarter);
  Frames(20);
  EXPECT_NEAR(source->time(), 0.2, 1e-9);

  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  Frames(100);  // far past every clip's end: paused sounds do not advance
  EXPECT_NEAR(source->time(), 0.2, 1e-9);
  EXPECT_EQ(silent->ActiveOneShots("Music"), 1);

  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Frames(4);  // the one-shot had 0.05 s left when paused
  EXPECT_EQ(silent->ActiveOneShots("Music"), 1);
  Frames(1);
  EXPECT_EQ(silent->ActiveOneShots("Music"), 0);
  EXPECT_NEAR(source->time(), 0.25, 1e-9);

  // A fresh one-shot is needed because the first has ended; Stop must silence it along with the
  // source's own sound.
  source->PlayOneShot(&quarter);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_DOUBLE_EQ(source->time(), 0.0);
  EXPECT_EQ(silent->ActiveOneShots("Music"), 0);

  // Stopped sounds do not come back on UnPause.
  source->UnPause();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OwnSoundEndsAfterItsLengthUnlessLooping) {
  struct Case {
    bool loop;
    float pitch;
    int lastPlayingFrame;  // -1: still playing after 2 s
  };
  // A 0.25 s clip lasts 25 frames at pitch 1 and has ended once the 25th is stepped, so frame 24
  // is the last one heard. Pitch 2 gives 12.5 frames, hence 12; pitch 0.5 gives 50, hence 49.
  for (Case c : {Case{false, 1.0f, 24}, Case{false, 2.0f, 12}, Case{false, 0.5f, 49}, Case{true, 1.0f, -1}}) {
    SCOPED_TRACE("loop " + std::to_string(c.loop) + " pitch " + std::to_string(c.pitch));
    source->SetClip(&quarter);
    source->SetLoop(c.loop);
    source->SetPitch(c.pitch);
    source->Play();
    // Stays 0 if the source is never seen playing, which matches none of the cases.
    int last = 0;
    for (int frame = 1; frame <= 200; ++frame) {
      Frames(1);
      if (source->isPlaying()) last = frame;
    }
    EXPECT_EQ(last, c.lastPlayingFrame < 0 ? 200 : c.lastPlayingFrame);
    if (c.loop) {
      EXPECT_NEAR(source->time(), 0.0, 1e-9);  // 2 s is eight whole loops
    }
    // The looping case is still playing at this point and has to be stopped explicitly.
    source->Stop();
  }
}

TEST_F(AudioTest, SetTimeRewindsAndSetsTheNextStart) {
  source->SetClip(&song);
  source->Play();
  Frames(60);
  // Without the rewind the 1 s song would have only 40 frames left; after it, the song must last
  // another 100.
  source->SetTime(0);
  EXPECT_DOUBLE_EQ(source->time(), 0.0);
  Frames(99);
  EXPECT_TRUE(source->isPlaying());  // a full length again from the rewind
  Frames(1);
  EXPECT_FALSE(source->isPlaying());

  // Set on a source that has finished, the position is kept for the next Play. From 0.75 s there
  // are 25 frames left, so it plays through the 24th and ends on the 25th.
  source->SetTime(0.75);
  EXPECT_DOUBLE_EQ(source->time(), 0.75);
  source->Play();
  Frames(24);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());

  // Rewinding while paused keeps the pause.
  source->Play();
  Frames(30);
  source->Pause();
  source->SetTime(0);
  // These frames would move the position to 0.1 s if the rewind had resumed playback.
  Frames(10);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_DOUBLE_EQ(source->time(), 0.0);
}

TEST_F(AudioTest, MissingClipsPlayNothing) {
  engine::LogCapture log;
  AudioClipLibrary library;
  ASSERT_TRUE(
      library.LoadFromText(R"({"Beep": {"notes": [{"wave": "sine", "freq": 880, "duration": 0.1}]}})"));
  // Find reports an unknown name by returning null and logging the name. The null is then handed
  // to the source on purpose, and nothing may reach the backend.
  const AudioClip* missing = library.Find("NoSuchClip");
  EXPECT_EQ(missing, nullptr);
  EXPECT_TRUE(log.Contains("NoSuchClip"));

  source->SetClip(missing);
  source->Play();
  source->PlayOneShot(missing);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(silent->calls().size(), 0u);
  EXPECT_TRUE(log.Contains("Play without a clip"));
  EXPECT_TRUE(log.Contains("PlayOneShot without a clip"));
}

TEST_F(AudioTest, MuteAndVolumeReachPlayingSounds) {
  source->SetClip(&song);
  source->SetVolume(0.5f);
  source->Play();
  source->SetMute(true);
  source->PlayOneShot(&click);
  EXPECT_TRUE(source->isPlaying());  // muted sound plays on, at level 0
  EXPECT_FLOAT_EQ(silent->calls().back().volume, 0.0f);
  source->SetMute(false);
  // No sound is started between the two readings, so the change from 0 to 0.5 must come from
  // SetMute itself reaching the backend.
  EXPECT_FLOAT_EQ(silent->calls().back().volume, 0.5f);
  // Volumes above 1 are clamped to 1.
  source->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
}

TEST_F(AudioTest, ActivationPlaysOnAwakeAndDeactivationStops) {
  object->SetActive(false);
  source->SetClip(&song);
  source->SetLoop(true);
  source->SetPlayOnAwake(true);
  engine::LogCapture log;
  source->Play();  // inactive: refused
  EXPECT_TRUE(log.Contains("inactive"));
  EXPECT_EQ(silent->Count("Play"), 0);

  object->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  object->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  object->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  // One Play for each of the two activations; the call refused while inactive does not count.
  EXPECT_EQ(silent->Count("Play"), 2);
}

TEST_F(AudioTest, ANewBackendTakesOverLiveSources) {
  source->SetClip(&song);
  source->Play();
  Audio::Init(false);
  EXPECT_FALSE(source->isPlaying());  // the old backend's sounds went with it
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // The backend is fetched again because silent was taken before the second Init. The count of 1
  // shows that the earlier Play is not carried over.
  EXPECT_EQ(Audio::silent()->Count("Play"), 1);
}

TEST(ClipSynthTest, SineHasItsLengthAndFrequency) {
  AudioClip clip = Tone("A", 1.0);
  EXPECT_EQ(clip.frames(), 44100u);
  EXPECT_DOUBLE_EQ(clip.length(), 1.0);
  EXPECT_EQ(clip.channels(), 1);
  // A sine crosses zero twice per period, so 440 Hz for one second gives 880; the tolerance covers
  // the two ends.
  EXPECT_NEAR(ZeroCrossings(clip), 880, 2);
  int peak = 0;
  for (int16_t s : clip.samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_NEAR(peak, 16384, 2);  // volume 0.5 of full scale
}

TEST(ClipSynthTest, StereoCarriesTheMixOnBothSides) {
  AudioClip clip = Tone("A", 0.5, 2);
  ASSERT_EQ(clip.samples().size(), 2u * 22050u);
  EXPECT_DOUBLE_EQ(clip.length(), 0.5);
  // Samples are interleaved, so i and i + 1 are the left and right side of one frame.
  for (size_t i = 0; i < clip.samples().size(); i += 2) ASSERT_EQ(clip.samples()[i], clip.samples()[i + 1]);
}

TEST(ClipSynthTest, NotesMixWithStartGlideAndEnvelope) {
  Json description = Json::parse(R"({"notes": [
      {"wave": "square", "freq": 100, "freqEnd": 400, "start": 0.5, "duration": 1.0, "attack": 0.1,
       "release": 0.2, "volume": 0.8},
      {"wave": "noise", "duration": 0.25, "volume": 0.3}]})");
  auto clip = ClipSynth::Build("Mix", description);
  ASSERT_TRUE(clip);
  // The clip ends with its last note, at 0.5 + 1.0 s; durations are not added up, as the notes lie
  // on a common time line.
  EXPECT_DOUBLE_EQ(clip->length(), 1.5);
  // At 44100 samples a second the noise ends at 11025 and the square note runs from 22050 to
  // 66150. A square wave stays at full height, so the size of a sample shows the envelope
  // directly.
  const auto& s = clip->samples();
  auto rangeSilent = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
      if (s[i] != 0) return false;
    return true;
  };
  EXPECT_FALSE(rangeSilent(0, 11025));     // the noise
  EXPECT_TRUE(rangeSilent(11025, 22050));  // nothing between the notes
  EXPECT_EQ(s[22050], 0);                  // the attack starts from silence
  EXPECT_EQ(std::abs(s[22050 + 441]), 2621);   // a tenth into the attack: 0.1 * 0.8 of full scale
  EXPECT_EQ(std::abs(s[22050 + 4410]), 26214); // attack done: 0.8 of full scale
  // The 0.2 s release spans 8820 samples, so one step of it is about 3; the last sample may be at
  // most one step, plus 1 for rounding, away from zero.
  EXPECT_LE(std::abs(s.back()), 32767 * 0.8 / 8820 + 1);  // released to silence

  // The glide rises from 100 to 400 Hz: the last tenth crosses zero far more often than the first.
  auto crossings = [&](size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
      if ((s[i] > 0) != (s[i - 1] > 0)) ++n;
    return n;
  };
  int early = crossings(22050 + 4410, 22050 + 8820);
  int late = crossings(66150 - 8820, 66150 - 4410);
  // This window covers 0.1 to 0.2 s into the note. The glide is at 100 + 300 * 0.15 = 145 Hz in
  // its middle, which makes 29 crossings in 0.1 s.
  EXPECT_NEAR(early, 2 * 0.1 * 145, 6);
  // Here the window is 0.8 to 0.9 s into the note, with 355 Hz in the middle and so 71 crossings.
  EXPECT_NEAR(late, 2 * 0.1 * 355, 6);

  auto again = ClipSynth::Build("Mix", description);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->samples(), s);  // noise is seeded: the same on every build
}

TEST(ClipSynthTest, InvalidDescriptionsAreRefused) {
  struct Case {
    const char* json;
    const char* fault;
  };
  // Each fault is a piece of text the error must contain, so rewording a message in ClipSynth can
  // break this table. The entry with "frequency" also lacks "freq", but its message has to mention
  // the unknown key.
  const Case cases[] = {
      {R"({"notes": []})", "notes"},
      {R"({"notes": [{"wave": "organ", "freq": 440, "duration": 1}]})", "unknown wave"},
      {R"({"notes": [{"wave": "sine", "duration": 1}]})", "freq"},
      {R"({"notes": [{"wave": "sine", "freq": 440}]})", "duration"},
      {R"({"notes": [{"wave": "sine", "freq": 440, "duration": 0}]})", "duration"},
      {R"({"notes": [{"wave": "sine", "freq": 440, "duration": 1, "volume": -0.5}]})", "volume"},
      {R"({"notes": [{"wave": "sine", "freq": 440, "duration": 1, "volume": "loud"}]})", "volume"},
      {R"({"notes": [{"wave": "sine", "frequency": 440, "duration": 1}]})", "unknown key"},
      {R"({"notes": [{"wave": "sine", "freq": 440, "duration": 100, "start": 30}]})", "longest"},
      {R"({"channels": 3, "notes": [{"wave": "sine", "freq": 440, "duration": 1}]})", "channels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(ClipSynth::Build("Bad", Json::parse(c.json), &error));
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
}

TEST(AudioClipLibraryTest, LoadsTheGameDataAndSkipsBadClips) {
  engine::Log::SetStderr(false);
  AudioClipLibrary library;
  ASSERT_TRUE(library.Load());
  // Tied to the game data: adding or removing a clip there means changing this number.
  EXPECT_EQ(library.size(), 3u);
  for (const std::string& name : library.names()) {
    const AudioClip* clip = library.Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->length(), 0.0);
    EXPECT_NE(ZeroCrossings(*clip), 0) << name;
  }

  engine::LogCapture log;
  // One bad clip makes the whole load return false, yet the good one is kept. The clips loaded
  // before are replaced, not added to.
  EXPECT_FALSE(library.LoadFromText(R"({"Good": {"notes": [{"wave": "saw", "freq": 200, "duration": 0.1}]},
                                         "Bad": {"notes": [{"wave": "saw", "duration": 0.1}]}})"));
  EXPECT_EQ(library.names(), std::vector<std::string>{"Good"});
  EXPECT_TRUE(log.Contains("\"Bad\""));
  EXPECT_FALSE(library.LoadFromText("not json"));
  // Text that cannot be parsed leaves the library empty; "Good" from the previous load does not
  // survive.
  EXPECT_EQ(library.size(), 0u);
  engine::Log::SetStderr(true);
}

TEST(VibrationTest, EachVibrationIsLoggedAndCounted) {
  engine::Log::SetStderr(false);
  engine::LogCapture log;
  // The count is static, so it is cleared first to leave out vibrations from other tests.
  engine::Vibration::ResetCount();
  engine::Vibration::Vibrate();
  engine::Vibration::VibrateMs(40);
  engine::Vibration::VibrateMs(0);
  // A length of 0 ms is neither counted nor logged, which leaves two of the three calls.
  EXPECT_EQ(engine::Vibration::count(), 2);
  // Count compares whole lines: "Vibrate 40 ms" is not counted here although it contains the word.
  EXPECT_EQ(log.Count("Vibrate"), 1);
  EXPECT_EQ(log.Count("Vibrate 40 ms"), 1);
  engine::Log::SetStderr(true);
}

// The device path, on SDL's dummy driver (it consumes sound without hardware).
class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStderr(false); }
  void TearDown() override {
    // Shuts the mixer down while its driver setting is still in place, so the next test starts
    // with no device open and no forced driver.
    Audio::Shutdown();
    unsetenv("SDL_AUDIODRIVER");
    engine::Log::SetStderr(true);
  }
};

TEST_F(MixerTest, FallsBackToSilentWithOneLineWhenNoDeviceOpens) {
  // SDL reads this variable when its audio starts, so it must be set before Init.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::LogCapture log;
  // A false result still leaves a usable backend: the silent one takes over, and the single log
  // line gives the reason.
  EXPECT_FALSE(Audio::Init(true));
  EXPECT_NE(Audio::silent(), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("no sound device"));
}

TEST_F(MixerTest, SourcesPlayOnTheDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Init has fallen back to the silent backend if this fails, and the mixer checks below would
  // then mean nothing, so the test is skipped.
  if (!Audio::Init(true)) GTEST_SKIP() << "the dummy audio driver did not open";
  EXPECT_EQ(Audio::silent(), nullptr);
  EXPECT_STREQ(Audio::backend().name(), "mixer");

  Engine engine;
  AudioSource* music = engine.CreateObject("Music")->AddComponent<AudioSource>();
  AudioClip song = Tone("Song", 2.0, 2);
  AudioClip click = Tone("Click", 1.0);
  music->SetClip(&song);
  music->SetLoop(true);
  music->SetPitch(1.5f);
  music->Play();
  EXPECT_TRUE(music->isPlaying());
  music->PlayOneShot(&click);
  music->PlayOneShot(&click);
  EXPECT_TRUE(music->isPlaying());

  music->Pause();
  EXPECT_FALSE(music->isPlaying());
  music->SetTime(1.0);  // a seek while paused waits for UnPause
  EXPECT_DOUBLE_EQ(music->time(), 1.0);
  EXPECT_FALSE(music->isPlaying());
  music->UnPause();
  EXPECT_TRUE(music->isPlaying());
  // The device runs in real time and may have moved on since UnPause, so only a lower bound holds.
  // After the rewind below, the upper bound of 1.0 serves in the same way.
  EXPECT_GE(music->time(), 1.0);

  music->SetTime(0);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_LT(music->time(), 1.0);
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_DOUBLE_EQ(music->time(), 0.0);
}

}  // namespace
