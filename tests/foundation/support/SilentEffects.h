#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "foundation/audio/AudioManager.h"

namespace test {

// An audio manager on the silent backend whose effect clips are named after their SoundFX value
// ("fx0", "fx1", ...), so a test can count the effects a widget plays. Make it before the widgets.
class SilentEffects {
 public:
  SilentEffects(engine::Engine& engine, int samplesPerClip) {
    engine::Audio::SetBackend(std::make_unique<engine::SilentAudioBackend>());
    for (int i = 0; i < kSoundFXCount; ++i)
      clips_.push_back(std::make_unique<engine::AudioClip>(Name(static_cast<SoundFX>(i)), 1,
                                                           std::vector<int16_t>(samplesPerClip, 100)));
    engine::GameObject* audioObject = engine.CreateObject("AudioManager");
    audioObject->SetActive(false);
    auto* audio = audioObject->AddComponent<AudioManager>();
    audio->sfxSource = audioObject->AddComponent<engine::AudioSource>()->ref<engine::AudioSource>();
    for (auto& clip : clips_) audio->sfxClips.push_back(clip.get());
    audioObject->SetActive(true);
  }

  static std::string Name(SoundFX fx) { return "fx" + std::to_string(static_cast<int>(fx)); }

  // How many times the effect has been played as a one-shot.
  static int Played(SoundFX fx) {
    int n = 0;
    for (const engine::AudioCall& call : engine::Audio::silent()->calls())
      n += call.operation == "PlayOneShot" && call.clip == Name(fx);
    return n;
  }

 private:
  std::vector<std::unique_ptr<engine::AudioClip>> clips_;
};

}  // namespace test
