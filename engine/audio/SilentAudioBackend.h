#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// One call a silent backend received. volume is the level the sound would play at (for a one-shot,
// the source's volume times its scale; for SetVolume, the new level); clip and pitch are those of the
// call, or of the source's own sound for calls that take none (empty and 1 when it has none).
struct AudioCall {
  std::string source;
  std::string operation;  // "Play", "PlayOneShot", "Stop", "Pause", "UnPause", "SetVolume", "SetTime"
  std::string clip;
  float volume = 1;
  float pitch = 1;
};

// Plays nothing and records every sound operation (registration is not recorded), for tests and for
// machines without a sound device. It keeps each sound's position against a clock so that IsPlaying
// and Time behave as on a device: a sound advances by elapsed time times its pitch, and a non-looping
// one stops playing once its position reaches its clip's length.
class SilentAudioBackend : public AudioBackend {
 public:
  // Microseconds. The default reads the current engine's real time (0 when there is no engine);
  // sound is not slowed by the time scale.
  using Clock = std::function<int64_t()>;

  explicit SilentAudioBackend(Clock clock = {});

  const char* name() const override { return "silent"; }
  AudioSourceId CreateSource(const std::string& name, float volume) override;
  void DestroySource(AudioSourceId id) override;
  void Play(AudioSourceId id, const AudioClip& clip, float pitch, bool loop) override;
  void PlayOneShot(AudioSourceId id, const AudioClip& clip, float volumeScale, float pitch) override;
  void Stop(AudioSourceId id) override;
  void Pause(AudioSourceId id) override;
  void UnPause(AudioSourceId id) override;
  void SetVolume(AudioSourceId id, float volume) override;
  void SetTime(AudioSourceId id, double seconds) override;
  bool IsPlaying(AudioSourceId id) const override;
  double Time(AudioSourceId id) const override;

  const std::vector<AudioCall>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // The number of recorded calls of this operation.
  int Count(const std::string& operation) const;
  // One-shots still sounding (playing or paused, not past their end) on the first source with this name.
  int ActiveOneShots(const std::string& sourceName) const;

 private:
  struct Sound {
    std::string clip;
    double length = 0;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    int64_t anchorUs = 0;     // clock when the position was anchorPos (or when paused)
    double anchorPos = 0;
  };
  struct Source {
    std::string name;
    float volume = 1;
    std::optional<Sound> own;
    std::vector<Sound> oneShots;
    double nextStart = 0;
  };
  // A sound of clip at pitch, starting at its beginning at clock now.
  static Sound Started(const AudioClip& clip, float pitch, int64_t now);

  int64_t Now() const;
  // Position in clip seconds, unwrapped.
  double Position(const Sound& sound, int64_t now) const;
  bool Ended(const Sound& sound, int64_t now) const;
  void Prune(Source& source, int64_t now);
  void Record(const Source& source, const char* operation);
  Source* Find(AudioSourceId id);
  const Source* Find(AudioSourceId id) const;

  Clock clock_;
  std::map<AudioSourceId, Source> sources_;
  AudioSourceId nextId_ = 1;
  std::vector<AudioCall> calls_;
};

}  // namespace engine
