#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays sources on the sound device through SDL2_mixer. Each source's own sound has a mixer channel of
// its own (one of kOwnChannels kept for sources, held from its first Play until DestroySource; when
// all are held, a free shared channel is taken per Play); one-shots take any free shared channel and
// are dropped, with a warning, when none is free. A clip is converted to the device's format on its
// first play and kept, one copy per clip and pitch. Pitch resamples the clip when a sound starts, so
// it changes speed and length together; changing it later affects the next Play. Looping is fixed at
// Play. Positions are tracked against the wall clock; they can drift from the device by a buffer.
// One instance may be open at a time. Main thread only.
class MixerAudioBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kOwnChannels = 8;

  // Opens the default sound device (44100 Hz, 16-bit stereo asked; the device may change rate and
  // channel count). No value, with *error set when given, when the device does not open or another
  // mixer backend is open.
  static std::unique_ptr<MixerAudioBackend> Open(std::string* error = nullptr);
  // Stops every sound, frees the converted clips and closes the device.
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  const char* name() const override { return "mixer"; }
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

 private:
  struct State;
  explicit MixerAudioBackend(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

}  // namespace engine
