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

bool LevelListSource::ReadsAsLevelList(const std::string& text) {
  std::optional<std::vector<OstrevStudio::Models::Level>> levels = LevelListJson::Read(text);
  return levels && !levels->empty();
}

namespace {
std::optional<std::string>& CommandLineText() {
  static std::optional<std::string> text;
  return text;
}
}  // namespace

void LevelListSource::SetCommandLineText(std::optional<std::string> text) {
  CommandLineText() = std::move(text);
  CommandLinePlace().reset();
}

std::optional<int>& LevelListSource::CommandLinePlace() {
  static std::optional<int> place;
  return place;
}

std::vector<LevelListSource::Text> LevelListSource::Candidates() {
  std::vector<Text> out;
  if (CommandLineText()) out.push_back({kCommandLineOrigin, *CommandLineText()});
  if (auto* cloud = OstrevStudio::Scripts::FirebaseCustom::Instance())
    if (cloud->levelData && CharacterCount(*cloud->levelData) >= kMinDownloadLength)
      out.push_back({"download", *cloud->levelData});
  engine::Preferences& prefs = engine::Preferences::Current();
  if (prefs.HasKey(kCacheKey)) out.push_back({"cache", prefs.GetString(kCacheKey)});
  if (ConfigManager* config = ConfigManager::Instance()) out.push_back({"built-in", config->dataLevel});
  return out;
}

LevelListSource::Result LevelListSource::Parse(const std::vector<Text>& texts) {
  Result result;
  for (size_t i = 0; i < texts.size(); ++i) {
    std::optional<std::vector<OstrevStudio::Models::Level>> levels = LevelListJson::Read(texts[i].text);
    if (levels && !levels->empty()) {
      result.origin = texts[i].origin;
      result.text = texts[i].text;
      result.levels = std::move(*levels);
      return result;
    }
    const std::string next =
        i + 1 < texts.size() ? "; falling back to the " + texts[i + 1].origin + " list" : "";
    engine::Log::Warning("the " + texts[i].origin + " level list holds no playable level" + next);
  }
  engine::Log::Error("no level list could be read: nothing can be played");
  return result;
}
