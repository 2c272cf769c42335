#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/audio/SoundFX.h"
#include "foundation/helpers/Singleton.h"

namespace engine {
class AudioClip;
class AudioClipLibrary;
class AudioSource;
}  // namespace engine

// The process-wide owner of sound: one music player, one effect player, their clips, and the player's
// three switches (music, effects, vibration), kept in the preference store as 1 / 0 (absent = on).
// Every other component plays sound or vibrates only through it. The first instance created is
// Instance() and survives scene loads; a later copy destroys its object and silences the first one
// (both mark their object to survive scene loads). Main thread only.
class AudioManager : public Singleton<AudioManager, SingletonPersistence::EveryCopy> {
  ENGINE_COMPONENT(AudioManager)

 public:
  static constexpr const char* SETTING_MUSIC_KEY = "SETTING_MUSIC_KEY";
  static constexpr const char* SETTING_SFX_KEY = "SETTING_SFX_KEY";
  static constexpr const char* SETTING_VIBRATE = "SETTING_VIBRATE";

  // --- set in the scene
  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::AudioSource> sfxSource;
  // Background music by id (the game plays id 0) and one effect clip per SoundFX value, in order.
  // The clips belong to `clips`, which this component keeps alive.
  std::vector<const engine::AudioClip*> musicClips;
  std::vector<const engine::AudioClip*> sfxClips;
  std::shared_ptr<const engine::AudioClipLibrary> clips;

  // The switches. Reading without a live instance gives the stored value (absent = on); writing sets
  // the live instance's value (if any) and stores it at once, without saving the store. Writing
  // starts or stops nothing: the caller starts or stops the music itself.
  static bool IsSettingMusicOn();
  static void SetSettingMusicOn(bool on);
  static bool IsSettingSfxOn();
  static void SetSettingSfxOn(bool on);
  static bool IsSettingVibrateOn();
  static void SetSettingVibrateOn(bool on);

  // With music on: starts musicClips[musicID] from its start on the music player; with music off,
  // nothing (music already playing goes on). An id without a clip logs a warning.
  void PlayMusicBackground(int musicID);
  // With effects on: plays the effect once over whatever the effect player plays. An effect without
  // a clip logs a warning.
  void PlayOneHit(SoundFX soundFX);
  void StopBgMusic();
  // Pauses / resumes the music player.
  void Pause();
  void UnPause();
  // With vibration on: the device's standard short vibration.
  void Vibrate();
  // Stops both players and rewinds the music to its start.
  void Reset();

 protected:
  // The creation step (see the class comment): a later copy resets the first instance's players.
  void Awake() override;
  // The first instance reads the three switches.
  void Initial() override;

 private:
  bool isSettingMusicOn_ = true;
  bool isSettingSfxOn_ = true;
  bool isSettingVibrateOn_ = true;
};
