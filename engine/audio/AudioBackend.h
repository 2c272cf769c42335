#pragma once
#include <cstdint>
#include <string>

namespace engine {

class AudioClip;

// Identifies a source within one backend; 0 is none. Ids are never reused by a backend.
using AudioSourceId = uint64_t;

// Where sources' sounds go: the sound device (MixerAudioBackend) or nowhere (SilentAudioBackend).
// A source has its own sound (Play) and any number of one-shots over it (PlayOneShot). Every call
// ignores an id the backend does not know. Backends copy what they need from a clip during the call;
// they keep no pointer to it. Main thread only.
class AudioBackend {
 public:
  // Pitch is a playback-speed factor; backends clamp it to this range (no reverse playback).
  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 3.0f;
  static float ClampPitch(float pitch);
  static float ClampVolume(float volume);

  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;

  // Registers a source; name appears in records and log lines. volume is its level from 0 to 1.
  virtual AudioSourceId CreateSource(const std::string& name, float volume) = 0;
  // Stops everything the source plays and forgets it.
  virtual void DestroySource(AudioSourceId id) = 0;

  // Starts clip as the source's own sound, from the position SetTime gave while stopped (else 0),
  // replacing the own sound it had; its one-shots go on. A looping sound repeats until stopped.
  virtual void Play(AudioSourceId id, const AudioClip& clip, float pitch, bool loop) = 0;
  // Plays clip once at the source's volume times volumeScale, over whatever the source plays, without
  // stopping anything.
  virtual void PlayOneShot(AudioSourceId id, const AudioClip& clip, float volumeScale, float pitch) = 0;
  // Stops the own sound and the one-shots; the position goes back to 0.
  virtual void Stop(AudioSourceId id) = 0;
  // Pauses every sound of the source that is playing / resumes every one that is paused.
  virtual void Pause(AudioSourceId id) = 0;
  virtual void UnPause(AudioSourceId id) = 0;
  // The source's level from 0 to 1; applies at once to the own sound and the one-shots.
  virtual void SetVolume(AudioSourceId id, float volume) = 0;
  // Moves the own sound to this many seconds into its clip (clamped to its length); while stopped it
  // sets where the next Play starts.
  virtual void SetTime(AudioSourceId id, double seconds) = 0;

  // The own sound is playing (started, not paused, and not past its end unless looping).
  virtual bool IsPlaying(AudioSourceId id) const = 0;
  // Seconds into the own sound's clip (wrapped for a loop); when there is none, the start SetTime
  // gave, else 0.
  virtual double Time(AudioSourceId id) const = 0;
};

}  // namespace engine
