/*
 * Bounds pitch and volume, first turning NaN and infinities into normal pitch or silence, since
 * std::clamp would let NaN through.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AudioBackend::ClampPitch(float pitch) {
  if (!std::isfinite(pitch)) return 1.0f;
  return std::clamp(pitch, kMinPitch, kMaxPitch);
}

float AudioBackend::ClampVolume(float volume) {
  if (!std::isfinite(volume)) return 0.0f;
  return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
