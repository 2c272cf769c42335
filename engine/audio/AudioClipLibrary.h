#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The clips of the game, synthesised at load from one data file: a JSON object mapping each clip's
// name to its description (see ClipSynth). The library owns its clips; a pointer from Find stays valid
// until the library is loaded again or destroyed, so keep the library alive as long as any source
// holds one of its clips. Main thread only.
class AudioClipLibrary {
 public:
  static constexpr const char* kDefaultPath = "audio/clips.json";

  AudioClipLibrary() = default;
  AudioClipLibrary(const AudioClipLibrary&) = delete;
  AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

  // Replaces the clips with those of the data file at this asset path (see Assets). A missing or
  // malformed file logs an error and leaves the library empty; a clip with an invalid description is
  // logged and skipped, the others load. True when the file was read and every clip was built.
  bool Load(const std::string& assetPath = kDefaultPath);
  // The same from JSON text; origin names the source in log lines.
  bool LoadFromText(const std::string& text, const std::string& origin = "text");

  // The clip with this name, or null (logged as a warning) when there is none.
  const AudioClip* Find(const std::string& name) const;
  bool Contains(const std::string& name) const { return clips_.count(name) != 0; }
  // Clip names in the file's order.
  const std::vector<std::string>& names() const { return names_; }
  std::size_t size() const { return clips_.size(); }

 private:
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  std::vector<std::string> names_;
};

}  // namespace engine
