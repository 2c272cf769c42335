/*
 * Gathers the level list texts that are present, in one fixed order of trust, and turns the first
 * usable one into levels. EachCandidate walks that order and hands over a maker for each text, so
 * Candidates, which keeps them all, and First, which stops at once, agree on what counts as
 * present. Parse then tries texts in the order it is given them. The command-line text and the
 * place in it are static state that SetCommandLineText changes together.
 */
#include "gameplay/level/LevelListSource.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "foundation/helpers/ToolUtils.h"
#include "gamedata/tables/ConfigManager.h"
#include "gameplay/models/LevelListJson.h"
#include "services/database/FirebaseCustom.h"

using OstrevStudio::Models::LevelListJson;

size_t LevelListSource::CharacterCount(const std::string& text) { return ToolUtils::CharacterCount(text); }

// A rejected text also leaves the reader's error line in the log; an empty array returns false
// without one.
bool LevelListSource::ReadsAsLevelList(const std::string& text) {
  std::optional<std::vector<OstrevStudio::Models::Level>> levels = LevelListJson::Read(text);
  return levels && !levels->empty();
}

namespace {
std::optional<LevelListText>& CommandLineText() {
  static std::optional<LevelListText> text;
  return text;
}
}  // namespace

void LevelListSource::SetCommandLineText(std::optional<std::string> text) {
  if (text) {
    CommandLineText() = LevelListText(std::move(*text));
  } else {
    CommandLineText().reset();
  }
  // Done on both branches, so a place reached in one list does not carry over to another.
  CommandLinePlace().reset();
}

std::optional<int>& LevelListSource::CommandLinePlace() {
  static std::optional<int> place;
  return place;
}

namespace {
// Calls take(origin, text) with each text present, most trusted first, until it returns false. The
// texts are made only when asked for.
template <class Take>
void EachCandidate(Take&& take) {
  if (CommandLineText() && !take(LevelListSource::kCommandLineOrigin, [] { return *CommandLineText(); }))
    return;
  if (auto* cloud = OstrevStudio::Scripts::FirebaseCustom::Instance())
    if (cloud->levelData && LevelListSource::CharacterCount(*cloud->levelData) >= LevelListSource::kMinDownloadLength)
      if (!take("download", [&] { return LevelListText(*cloud->levelData); })) return;
  engine::Preferences& prefs = engine::Preferences::Current();
  // The key alone decides, so First may return an empty cached text that Parse would pass over.
  if (prefs.HasKey(LevelListSource::kCacheKey))
    if (!take("cache", [&] { return LevelListText(prefs.GetString(LevelListSource::kCacheKey)); })) return;
  if (ConfigManager* config = ConfigManager::Instance())
    take("built-in", [&] { return LevelListText(config->dataLevel); });
}
}  // namespace

std::vector<LevelListSource::Text> LevelListSource::Candidates() {
  std::vector<Text> out;
  EachCandidate([&](const char* origin, auto make) {
    out.push_back({origin, make()});
    return true;
  });
  return out;
}

std::optional<LevelListSource::Text> LevelListSource::First() {
  std::optional<Text> first;
  EachCandidate([&](const char* origin, auto make) {
    // Only this text is made; returning false ends the walk before a later maker is called.
    first = Text{origin, make()};
    return false;
  });
  return first;
}

LevelListSource::Result LevelListSource::Parse(const std::vector<Text>& texts) {
  Result result;
  for (size_t i = 0; i < texts.size(); ++i) {
    std::optional<std::vector<OstrevStudio::Models::Level>> levels = LevelListJson::Read(texts[i].text.str());
    if (levels && !levels->empty()) {
      result.origin = texts[i].origin;
      result.text = texts[i].text;
      result.levels = std::move(*levels);
      return result;
    }
    // With cache and built-in texts, i = 0 names the built-in list and i = 1 adds nothing.
    const std::string next =
        i + 1 < texts.size() ? "; falling back to the " + texts[i + 1].origin + " list" : "";
    engine::Log::Warning("the " + texts[i].origin + " level list holds no playable level" + next);
  }
  // Also reached when texts is empty, with no warning before it.
  engine::Log::Error("no level list could be read: nothing can be played");
  return result;
}
