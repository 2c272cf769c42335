/*
 * Fills a name-to-clip map from a JSON object, with ClipSynth doing the building, and hands out
 * pointers into it. Each load empties the old contents whether or not it succeeds, so pointers
 * from an earlier load end with it. Load only adds the reading of the file and passes its text on.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/assets/Assets.h"
#include "engine/audio/ClipSynth.h"
#include "engine/json/JsonFields.h"
#include "engine/log/Log.h"

namespace engine {

bool AudioClipLibrary::Load(const std::string& assetPath) {
  auto text = Assets::LoadText(assetPath);
  if (!text) {
    clips_.clear();
    names_.clear();
    Log::Error("AudioClipLibrary: cannot read \"" + assetPath + "\"");
    return false;
  }
  return LoadFromText(*text, assetPath);
}

bool AudioClipLibrary::LoadFromText(const std::string& text, const std::string& origin) {
  clips_.clear();
  names_.clear();
  auto json = ParseJson(text);
  if (!json || !json->is_object()) {
    Log::Error("AudioClipLibrary: " + origin + " is not a JSON object of clips");
    return false;
  }
  bool allBuilt = true;
  for (auto it = json->begin(); it != json->end(); ++it) {
    std::string error;
    auto clip = ClipSynth::Build(it.key(), it.value(), &error);
    if (!clip) {
      Log::Error("AudioClipLibrary: " + origin + ": " + error);
      allBuilt = false;
      continue;
    }
    // Tested before the insertion below, so a name is listed once; the map sorts by name, and only
    // names_ holds the file's order.
    if (clips_.count(it.key()) == 0) names_.push_back(it.key());
    clips_[it.key()] = std::make_unique<AudioClip>(std::move(*clip));
  }
  return allBuilt;
}

const AudioClip* AudioClipLibrary::Find(const std::string& name) const {
  auto it = clips_.find(name);
  if (it == clips_.end()) {
    Log::Warning("AudioClipLibrary: no clip named \"" + name + "\"");
    return nullptr;
  }
  return it->second.get();
}

}  // namespace engine
