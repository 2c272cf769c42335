#pragma once
#include <cstdint>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// A player of clips on its object, through the process's backend (Audio). It has its own sound, the
// clip started by Play, and plays one-shots over it. Clips are not owned: the clip library must
// outlive every source that holds one of its clips. Sound only plays while the source is active and
// enabled: disabling or destroying it stops everything it plays.
class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)

 public:
  // A copy takes the settings (clip, volume, pitch, loop, mute, playOnAwake), not what is playing.
  ~AudioSource() override;

  const AudioClip* clip() const { return clip_; }
  // Takes effect at the next Play; a sound already playing goes on with the clip it started with.
  void SetClip(const AudioClip* clip);
  float volume() const { return volume_; }
  // Clamped to [0, 1]; applies at once to the own sound and the one-shots.
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  // A speed factor (the backend clamps it); applies from the next Play or PlayOneShot.
  void SetPitch(float pitch) { pitch_ = pitch; }
  bool loop() const { return loop_; }
  // Applies from the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  // A muted source plays on at level 0 (positions advance); applies at once.
  void SetMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  // When set, Play runs each time the source becomes active and enabled.
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Starts the clip from its start (or from where SetTime put it while stopped), replacing the own
  // sound; one-shots go on. Without a clip, or while inactive, logs a warning and plays nothing.
  void Play();
  // Plays clip once at volume times volumeScale over whatever plays, stopping nothing. A null clip
  // logs a warning and plays nothing.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
  // Stops the own sound and the one-shots; the position goes back to 0.
  void Stop();
  // Pauses / resumes every sound of the source.
  void Pause();
  void UnPause();

  // The own sound is playing and not paused (one-shots do not count).
  bool isPlaying() const;
  // Seconds into the clip of the own sound.
  double time() const;
  // Moves the own sound; SetTime(0) rewinds. While stopped, sets where the next Play starts.
  void SetTime(double seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The id in the current backend, registering now if needed; 0 while the source is inactive.
  AudioSourceId Id();
  // The id when it belongs to the current backend, else 0.
  AudioSourceId CurrentId() const;
  // The id to play clip on, or 0 after warning that there is no clip (call names the caller) or
  // that the source is inactive.
  AudioSourceId PlayableId(const AudioClip* clip, const char* call);
  void Release();
  float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

  const AudioClip* clip_ = nullptr;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = false;

  PlayState<AudioSourceId> id_;
  PlayState<uint64_t> generation_;
};

}  // namespace engine
