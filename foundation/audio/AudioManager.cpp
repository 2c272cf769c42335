/*
 * Plays background music and sound effects and vibrates, each subject to a player setting. The
 * settings live in the preferences, with a copy in the live object: Initial loads the copy, the
 * static setters write both, and the play methods read the copy alone. The static getters fall
 * back to the preferences when no object is live.
 */
#include "foundation/audio/AudioManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Vibration.h"
#include "engine/log/Log.h"
#include "foundation/helpers/PlayerPrefX.h"

namespace {

// Gives null for an index outside the list as well as for an empty slot, so callers need a single
// test.
const engine::AudioClip* ClipAt(const std::vector<const engine::AudioClip*>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)];
}

}  // namespace

bool AudioManager::IsSettingMusicOn() {
  if (AudioManager* live = Instance()) return live->isSettingMusicOn_;
  return PlayerPrefX::GetBool(SETTING_MUSIC_KEY, true);
}

void AudioManager::SetSettingMusicOn(bool on) {
  // With no live object only the preference is written, and the next Initial picks it up. Music
  // already playing is not stopped here; the flag is read when PlayMusicBackground is called.
  if (AudioManager* live = Instance()) live->isSettingMusicOn_ = on;
  PlayerPrefX::SetBool(SETTING_MUSIC_KEY, on);
}

bool AudioManager::IsSettingSfxOn() {
  if (AudioManager* live = Instance()) return live->isSettingSfxOn_;
  return PlayerPrefX::GetBool(SETTING_SFX_KEY, true);
}

void AudioManager::SetSettingSfxOn(bool on) {
  if (AudioManager* live = Instance()) live->isSettingSfxOn_ = on;
  PlayerPrefX::SetBool(SETTING_SFX_KEY, on);
}

bool AudioManager::IsSettingVibrateOn() {
  if (AudioManager* live = Instance()) return live->isSettingVibrateOn_;
  return PlayerPrefX::GetBool(SETTING_VIBRATE, true);
}

void AudioManager::SetSettingVibrateOn(bool on) {
  if (AudioManager* live = Instance()) live->isSettingVibrateOn_ = on;
  PlayerPrefX::SetBool(SETTING_VIBRATE, on);
}

void AudioManager::PlayMusicBackground(int musicID) {
  if (!isSettingMusicOn_) return;
  engine::AudioSource* player = musicSource.get();
  const engine::AudioClip* clip = ClipAt(musicClips, musicID);
  // Returns before Stop, so a bad index leaves the current music playing. The setting is tested
  // earlier, so no warning is logged while music is off.
  if (!player || !clip) {
    engine::Log::Warning("AudioManager: no music player or no music clip " + std::to_string(musicID));
    return;
  }
  player->Stop();
  player->SetClip(clip);
  player->Play();
}

void AudioManager::PlayOneHit(SoundFX soundFX) {
  if (!isSettingSfxOn_) return;
  engine::AudioSource* player = sfxSource.get();
  // The enum value is the index into sfxClips, so the clips must stay in the order of SoundFX.
  const engine::AudioClip* clip = ClipAt(sfxClips, static_cast<int>(soundFX));
  if (!player || !clip) {
    engine::Log::Warning("AudioManager: no effect player or no clip for effect " +
                         std::to_string(static_cast<int>(soundFX)));
    return;
  }
  player->PlayOneShot(clip);
}

// Not tied to the music setting, so music can still be stopped after the setting is turned off.
void AudioManager::StopBgMusic() {
  if (engine::AudioSource* player = musicSource.get()) player->Stop();
}

void AudioManager::Pause() {
  if (engine::AudioSource* player = musicSource.get()) player->Pause();
}

void AudioManager::UnPause() {
  if (engine::AudioSource* player = musicSource.get()) player->UnPause();
}

void AudioManager::Vibrate() {
  if (isSettingVibrateOn_) engine::Vibration::Vibrate();
}

// Stops both players and rewinds the music; the clip and the settings stay as they are.
void AudioManager::Reset() {
  if (engine::AudioSource* player = sfxSource.get()) player->Stop();
  if (engine::AudioSource* player = musicSource.get()) {
    player->Stop();
    player->SetTime(0);
  }
}

void AudioManager::Awake() {
  Singleton::Awake();
  // Runs after the base Awake, since it depends on which object Instance() then returns. If that
  // is another object, its sound is stopped and its music rewound, while this object's players are
  // left alone.
  if (AudioManager* first = Instance(); first && !IsInstance()) first->Reset();
}

// Uses the same default, true, as the static getters, so a setting reads the same with or without
// a live object.
void AudioManager::Initial() {
  isSettingSfxOn_ = PlayerPrefX::GetBool(SETTING_SFX_KEY, true);
  isSettingMusicOn_ = PlayerPrefX::GetBool(SETTING_MUSIC_KEY, true);
  isSettingVibrateOn_ = PlayerPrefX::GetBool(SETTING_VIBRATE, true);
}
