#include "gameplay/models/LevelListJson.h"

#include <nlohmann/json.hpp>

#include "engine/json/JsonFields.h"
#include "engine/log/Log.h"

namespace OstrevStudio::Models {

namespace {

using Json = nlohmann::ordered_json;

bool Present(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && !it->is_null();
}

// The first fault of a stage's required members, or empty.
std::string StageFault(const Json& stage) {
  if (!stage.is_object()) return "is not an object";
  if (!Present(stage, "ballsTarget")) return "has no \"ballsTarget\"";
  if (!Present(stage, "player")) return "has no \"player\"";
  return {};
}

void Reject(const std::string& what) { engine::Log::Error("Level list rejected: " + what); }

}  // namespace

std::optional<std::vector<Level>> LevelListJson::Read(std::string_view text) {
  std::optional<Json> json = engine::ParseJson(text);
  if (!json) {
    Reject("not well-formed JSON");
    return std::nullopt;
  }
  if (!json->is_array()) {
    Reject("not a JSON array");
    return std::nullopt;
  }
  for (size_t i = 0; i < json->size(); ++i) {
    const Json& level = (*json)[i];
    const std::string where = "level " + std::to_string(i);
    if (!level.is_object()) {
      Reject(where + " is not an object");
      return std::nullopt;
    }
    auto maps = level.find("maps");
    if (maps == level.end() || !maps->is_array() || maps->empty()) {
      Reject(where + " has no stages");
      return std::nullopt;
    }
    for (size_t s = 0; s < maps->size(); ++s) {
      if (std::string fault = StageFault((*maps)[s]); !fault.empty()) {
        Reject(where + ", stage " + std::to_string(s) + " " + fault);
        return std::nullopt;
      }
    }
  }
  std::vector<Level> levels;
  std::string error;
  if (!engine::FromJson(*json, levels, &error)) {
    Reject(error);
    return std::nullopt;
  }
  return levels;
}

std::string LevelListJson::Write(const std::vector<Level>& levels) { return engine::DumpCompact(levels); }

std::string LevelListJson::WriteMap(const Map& map) { return engine::DumpCompact(map); }

std::optional<Map> LevelListJson::ReadMap(std::string_view text) {
  std::optional<Json> json = engine::ParseJson(text);
  if (!json) {
    Reject("stage text is not well-formed JSON");
    return std::nullopt;
  }
  if (std::string fault = StageFault(*json); !fault.empty()) {
    Reject("stage " + fault);
    return std::nullopt;
  }
  Map map;
  std::string error;
  if (!engine::FromJson(*json, map, &error)) {
    Reject("stage " + error);
    return std::nullopt;
  }
  return map;
}

}  // namespace OstrevStudio::Models
