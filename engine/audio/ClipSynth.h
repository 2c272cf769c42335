#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {

// Builds clips from their descriptions in data, so the game ships no recorded sound. A description:
//   {"channels": 1 | 2 (default 1), "notes": [note, ...]}
// and a note (times in seconds, volume and the envelope's levels from 0 to 1):
//   {"wave": "sine" | "square" | "triangle" | "saw" | "noise", "freq": Hz, "freqEnd": Hz (optional:
//    a linear glide from freq over the note), "start": 0, "duration": s, "volume": 1,
//    "attack": 0, "release": 0}
// freq is required except for noise, which ignores it. Attack ramps in linearly from silence and release
// ramps out to silence; when the two are longer than the note they shrink in proportion. Notes are summed
// and the sum clipped to full scale; a stereo clip carries the same mix on both sides. The clip lasts
// until its last note ends. Noise comes from a generator seeded by the clip's name and the note's index,
// so a clip is the same on every build. Any thread.
class ClipSynth {
 public:
  ClipSynth() = delete;

  // The longest clip a description may make; a longer one is refused rather than allocated.
  static constexpr double kMaxSeconds = 120;

  // The clip, or no value when the description is invalid (unknown key, missing or out-of-range
  // value, no notes, too long); then *error, when given, says which note and why.
  static std::optional<AudioClip> Build(const std::string& name, const nlohmann::ordered_json& description,
                                        std::string* error = nullptr);
};

}  // namespace engine
