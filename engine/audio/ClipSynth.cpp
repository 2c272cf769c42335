/*
 * Turns a JSON description into 16-bit samples in two passes. Build first checks the whole
 * description and reads each note through ReadNote and ReadNumber, so no sound buffer is allocated
 * until every value is in range. It then sizes one mix buffer to the latest note end, lets Render
 * add each note to it in floating point, and clips and converts the sum at the end. ToFrames is
 * the one conversion from seconds to frames, which keeps the buffer size and the write positions
 * in step.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/random/Random.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Note {
  Wave wave = Wave::Sine;
  double freq = 0;
  double freqEnd = 0;
  double start = 0;
  double duration = 0;
  double volume = 1;
  double attack = 0;
  double release = 0;
};

constexpr double kNyquist = AudioClip::kSampleRate / 2.0;

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// Reads an optional number in [min, max]; a present value of another type, non-finite or out of range
// is an error.
bool ReadNumber(const Json& note, const char* key, double min, double max, double& out, bool required,
                const std::string& where, std::string* error) {
  // An absent optional key leaves out as it was, so the value the caller put there is the default.
  auto it = note.find(key);
  if (it == note.end()) {
    if (required) return Fail(error, where + ": \"" + key + "\" is missing");
    return true;
  }
  if (!it->is_number()) return Fail(error, where + ": \"" + key + "\" must be a number");
  double value = it->get<double>();
  if (!std::isfinite(value) || value < min || value > max)
    return Fail(error, where + ": \"" + key + "\" is out of range");
  out = value;
  return true;
}

bool ReadNote(const Json& json, const std::string& where, Note& note, std::string* error) {
  if (!json.is_object()) return Fail(error, where + ": a note must be an object");
  static const char* const kKeys[] = {"wave", "freq", "freqEnd", "start", "duration", "volume", "attack",
                                      "release"};
  // A misspelt key such as "vol" is refused here rather than silently leaving volume at 1.
  for (auto it = json.begin(); it != json.end(); ++it)
    if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }) ==
        std::end(kKeys))
      return Fail(error, where + ": unknown key \"" + it.key() + "\"");

  auto wave = json.find("wave");
  if (wave == json.end() || !wave->is_string()) return Fail(error, where + ": \"wave\" must be a text");
  const std::string& w = wave->get_ref<const std::string&>();
  if (w == "sine") note.wave = Wave::Sine;
  else if (w == "square") note.wave = Wave::Square;
  else if (w == "triangle") note.wave = Wave::Triangle;
  else if (w == "saw") note.wave = Wave::Saw;
  else if (w == "noise") note.wave = Wave::Noise;
  else return Fail(error, where + ": unknown wave \"" + w + "\"");

  // Noise has no pitch, so its freq may be missing or 0; the other waves need at least 0.001 Hz.
  bool pitched = note.wave != Wave::Noise;
  if (!ReadNumber(json, "freq", pitched ? 1e-3 : 0, kNyquist, note.freq, pitched, where, error)) return false;
  // Set before freqEnd is read, so a note without one stays at freq for its whole length.
  note.freqEnd = note.freq;
  if (!ReadNumber(json, "freqEnd", pitched ? 1e-3 : 0, kNyquist, note.freqEnd, false, where, error) ||
      !ReadNumber(json, "start", 0, ClipSynth::kMaxSeconds, note.start, false, where, error) ||
      !ReadNumber(json, "duration", 0, ClipSynth::kMaxSeconds, note.duration, true, where, error) ||
      !ReadNumber(json, "volume", 0, 1, note.volume, false, where, error) ||
      !ReadNumber(json, "attack", 0, ClipSynth::kMaxSeconds, note.attack, false, where, error) ||
      !ReadNumber(json, "release", 0, ClipSynth::kMaxSeconds, note.release, false, where, error))
    return false;
  if (note.duration <= 0) return Fail(error, where + ": \"duration\" must be more than 0");
  // Start and duration can each pass alone and still add up to too much: 100 and 30 end at 130 s,
  // past the 120 allowed.
  if (note.start + note.duration > ClipSynth::kMaxSeconds)
    return Fail(error, where + ": ends after the longest clip allowed");
  return true;
}

int64_t ToFrames(double seconds) { return std::llround(seconds * AudioClip::kSampleRate); }

// One period of each wave at phase p in [0, 1), each starting at 0 and rising, so notes begin without
// a click.
double WaveAt(Wave wave, double p) {
  switch (wave) {
    case Wave::Sine: return std::sin(2 * std::numbers::pi * p);
    case Wave::Square: return p < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle: return p < 0.25 ? 4 * p : (p < 0.75 ? 2 - 4 * p : 4 * p - 4);
    case Wave::Saw: return p < 0.5 ? 2 * p : 2 * p - 2;
    case Wave::Noise: break;
  }
  return 0;
}

// Hashes the name with fixed arithmetic, so the noise seed does not depend on the standard library
// as std::hash would; unsigned 64-bit overflow wraps by definition.
uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// Adds one note to mix, which must already reach to the note's last frame; Build sizes it with the
// same rounding and the same one-frame minimum.
void Render(const Note& note, uint64_t seed, std::vector<double>& mix) {
  const int64_t first = ToFrames(note.start);
  const int64_t count = std::max<int64_t>(1, ToFrames(note.duration));
  double attack = static_cast<double>(ToFrames(note.attack));
  double release = static_cast<double>(ToFrames(note.release));
  // With 100 frames, an attack of 80 and a release of 120, shrink is 0.5 and the ramps become 40
  // and 60, meeting without overlap.
  if (attack + release > static_cast<double>(count)) {
    double shrink = static_cast<double>(count) / (attack + release);
    attack *= shrink;
    release *= shrink;
  }
  Random noise(seed);
  double phase = 0;
  for (int64_t i = 0; i < count; ++i) {
    double envelope = 1;
    double t = static_cast<double>(i);
    if (attack > 0 && t < attack) envelope = t / attack;
    // The release counts down to the note's end: a release of 4 frames scales the last three by
    // 0.75, 0.5 and 0.25.
    if (release > 0 && static_cast<double>(count) - t < release)
      envelope = std::min(envelope, (static_cast<double>(count) - t) / release);
    double value;
    if (note.wave == Wave::Noise) {
      value = 2.0 * noise.Value() - 1.0;
    } else {
      value = WaveAt(note.wave, phase);
      double freq = note.freq + (note.freqEnd - note.freq) * (t / static_cast<double>(count));
      // Phase is accumulated rather than computed as frequency times time, so a glide bends
      // without jumps; 441 Hz advances it by 0.01 a frame.
      phase += freq / AudioClip::kSampleRate;
      phase -= std::floor(phase);
    }
    mix[static_cast<size_t>(first + i)] += value * envelope * note.volume;
  }
}

}  // namespace

std::optional<AudioClip> ClipSynth::Build(const std::string& name, const Json& description,
                                         std::string* error) {
  const std::string where = "clip \"" + name + "\"";
  if (!description.is_object()) {
    Fail(error, where + ": a clip must be an object");
    return std::nullopt;
  }
  for (auto it = description.begin(); it != description.end(); ++it)
    if (it.key() != "channels" && it.key() != "notes") {
      Fail(error, where + ": unknown key \"" + it.key() + "\"");
      return std::nullopt;
    }
  int channels = 1;
  if (auto it = description.find("channels"); it != description.end()) {
    // A JSON 2.0 is a float and is refused; the type test comes first, so get only sees an
    // integer.
    if (!it->is_number_integer() || (it->get<int64_t>() != 1 && it->get<int64_t>() != 2)) {
      Fail(error, where + ": \"channels\" must be 1 or 2");
      return std::nullopt;
    }
    channels = it->get<int>();
  }
  auto notesIt = description.find("notes");
  if (notesIt == description.end() || !notesIt->is_array() || notesIt->empty()) {
    Fail(error, where + ": \"notes\" must be a list of at least one note");
    return std::nullopt;
  }

  std::vector<Note> notes;
  int64_t frames = 0;
  for (size_t i = 0; i < notesIt->size(); ++i) {
    Note note;
    if (!ReadNote((*notesIt)[i], where + " note " + std::to_string(i), note, error)) return std::nullopt;
    frames = std::max(frames, ToFrames(note.start) + std::max<int64_t>(1, ToFrames(note.duration)));
    notes.push_back(note);
  }

  std::vector<double> mix(static_cast<size_t>(frames), 0.0);
  const uint64_t seed = Fnv1a(name);
  // The seed depends on the index, so moving a noise note in the list changes its samples.
  for (size_t i = 0; i < notes.size(); ++i) Render(notes[i], seed + i, mix);

  std::vector<int16_t> samples;
  samples.reserve(mix.size() * static_cast<size_t>(channels));
  // Overlapping notes that sum to 1.4 are held at 1.0 and give 32767; -1.0 gives -32767, so the
  // scale is symmetric.
  for (double value : mix) {
    // nearbyint rounds half to even in the default rounding mode.
    auto sample = static_cast<int16_t>(std::nearbyint(std::clamp(value, -1.0, 1.0) * 32767.0));
    for (int c = 0; c < channels; ++c) samples.push_back(sample);
  }
  return AudioClip(name, channels, std::move(samples));
}

}  // namespace engine
