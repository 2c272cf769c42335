/*
 * Gives clips their ids and keeps channels_ at 1 or 2 through construction and moves, because
 * frames() divides by it.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

uint64_t AudioClip::NextId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1);
}

AudioClip::AudioClip() : id_(NextId()) {}

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)), id_(NextId()) {
  if (channels_ != 1 && channels_ != 2) {
    Log::Error("AudioClip \"" + name_ + "\": " + std::to_string(channels_) +
               " channels; only mono or stereo is supported");
    channels_ = 1;
    samples_.clear();
  }
  // Runs after the channel check, so the modulo never divides by zero; five stereo samples become
  // four, two whole frames.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

AudioClip::AudioClip(AudioClip&& other) noexcept
    : name_(std::move(other.name_)),
      channels_(other.channels_),
      samples_(std::move(other.samples_)),
      id_(other.id_) {
  // A moved-from string or vector is only guaranteed to be valid, not empty, so both are cleared,
  // and the fresh id keeps two clips with different content from sharing one.
  other.name_.clear();
  other.channels_ = 1;
  other.samples_.clear();
  other.id_ = NextId();
}

AudioClip& AudioClip::operator=(AudioClip&& other) noexcept {
  if (this != &other) {
    name_ = std::move(other.name_);
    channels_ = other.channels_;
    samples_ = std::move(other.samples_);
    id_ = other.id_;
    other.name_.clear();
    other.channels_ = 1;
    other.samples_.clear();
    other.id_ = NextId();
  }
  return *this;
}

}  // namespace engine
