#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: 16-bit PCM at 44100 Hz, mono or stereo, stereo frames interleaved (left,
// right). Immutable once made. Copies share the id (same content); a moved-from clip is empty and gets
// a fresh id, so a backend that caches converted sound by id never plays stale data.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  // An empty mono clip named "".
  AudioClip();
  // channels must be 1 or 2 (another count logs an error and makes the clip empty); a trailing
  // partial frame is dropped.
  AudioClip(std::string name, int channels, std::vector<int16_t> samples);
  AudioClip(const AudioClip&) = default;
  AudioClip& operator=(const AudioClip&) = default;
  AudioClip(AudioClip&& other) noexcept;
  AudioClip& operator=(AudioClip&& other) noexcept;

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return kSampleRate; }
  const std::vector<int16_t>& samples() const { return samples_; }
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  // Seconds: frames / 44100.
  double length() const { return static_cast<double>(frames()) / kSampleRate; }
  // Unique per content made; never reused within a run.
  uint64_t id() const { return id_; }

 private:
  static uint64_t NextId();

  std::string name_;
  int channels_ = 1;
  std::vector<int16_t> samples_;
  uint64_t id_;
};

}  // namespace engine
