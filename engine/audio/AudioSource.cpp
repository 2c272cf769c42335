/*
 * Forwards playback calls to the current backend under an id that is registered only when first
 * needed. Play, PlayOneShot and SetTime go through Id, which may create the source there; the
 * other playback calls use CurrentId and have no effect without a live id. Settings stay in the
 * component, so volume and mute still hold when a source registers later. Disabling or destroying
 * the component releases the id, which ends its sounds.
 */
#include "engine/audio/AudioSource.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

AudioSource::~AudioSource() { Release(); }

// An id counts only with the generation it was made in: one from generation 1 reads as 0 once
// Audio reports 2, so it never reaches a backend that did not issue it.
AudioSourceId AudioSource::CurrentId() const {
  return id_ != 0 && generation_ == Audio::generation() ? id_ : 0;
}

AudioSourceId AudioSource::Id() {
  if (AudioSourceId id = CurrentId()) return id;
  if (!isActiveAndEnabled()) return 0;
  id_ = Audio::backend().CreateSource(gameObject() ? gameObject()->name() : std::string(), EffectiveVolume());
  generation_ = Audio::generation();
  return id_;
}

void AudioSource::Release() {
  if (AudioSourceId id = CurrentId()) Audio::backend().DestroySource(id);
  // Cleared even when the id was stale, so the calls from OnDisable, OnDestroy and the destructor
  // can follow one another and destroy the source once.
  id_ = 0;
}

void AudioSource::SetClip(const AudioClip* clip) { clip_ = clip; }

void AudioSource::SetVolume(float volume) {
  volume_ = AudioBackend::ClampVolume(volume);
  if (AudioSourceId id = CurrentId()) Audio::backend().SetVolume(id, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  if (AudioSourceId id = CurrentId()) Audio::backend().SetVolume(id, EffectiveVolume());
}

AudioSourceId AudioSource::PlayableId(const AudioClip* clip, const char* call) {
  const std::string name = gameObject() ? gameObject()->name() : std::string();
  if (!clip) {
    Log::Warning("AudioSource \"" + name + "\": " + call + " without a clip");
    return 0;
  }
  AudioSourceId id = Id();
  if (!id) Log::Warning("AudioSource \"" + name + "\": cannot play while inactive");
  return id;
}

void AudioSource::Play() {
  if (AudioSourceId id = PlayableId(clip_, "Play")) Audio::backend().Play(id, *clip_, pitch_, loop_);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  if (AudioSourceId id = PlayableId(clip, "PlayOneShot"))
    Audio::backend().PlayOneShot(id, *clip, volumeScale, pitch_);
}

void AudioSource::Stop() {
  if (AudioSourceId id = CurrentId()) Audio::backend().Stop(id);
}

void AudioSource::Pause() {
  if (AudioSourceId id = CurrentId()) Audio::backend().Pause(id);
}

void AudioSource::UnPause() {
  if (AudioSourceId id = CurrentId()) Audio::backend().UnPause(id);
}

bool AudioSource::isPlaying() const {
  AudioSourceId id = CurrentId();
  return id && Audio::backend().IsPlaying(id);
}

double AudioSource::time() const {
  AudioSourceId id = CurrentId();
  return id ? Audio::backend().Time(id) : 0.0;
}

void AudioSource::SetTime(double seconds) {
  if (AudioSourceId id = Id()) Audio::backend().SetTime(id, seconds);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Release(); }

void AudioSource::OnDestroy() { Release(); }

}  // namespace engine
