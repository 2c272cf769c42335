/*
 * Turns level list text into checked Level records, and records back into compact JSON. Read first
 * tries a direct pass that fills the levels straight from the text; if that gives nothing, it
 * parses the text into a JSON tree and checks it step by step, so that a rejection is logged with
 * its cause. Both ways hold stages to the same requirements, and a single fault rejects the whole
 * list. ReadMap applies the tree checks to one stage.
 */
#include "gameplay/models/LevelListJson.h"

#include <cstdint>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/json/JsonFields.h"
#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"

namespace OstrevStudio::Models {

namespace {

using Json = nlohmann::ordered_json;

// A member set to null counts as missing, so a stage whose player is null fails like one without
// the key.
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

// Why a stage is too large to play (or has a negative size), or empty.
std::string StageLimitFault(const Map& stage) {
  // A side of 0 passes, and so does one of exactly kMaxBoardSide.
  if (stage.width < 0 || stage.height < 0)
    return "has a negative size (" + std::to_string(stage.width) + " x " + std::to_string(stage.height) + ")";
  constexpr int32_t kSide = LevelListJson::kMaxBoardSide;
  if (stage.width > kSide || stage.height > kSide)
    return "is " + std::to_string(stage.width) + " x " + std::to_string(stage.height) + " cells, more than " +
           std::to_string(kSide) + " x " + std::to_string(kSide);
  // An absent list counts as 0, and the player is not part of the sum: 3 targets and 2 holes with
  // no other list make 5 pieces.
  auto count = [](const auto& list) -> size_t { return list ? list->size() : 0; };
  const size_t pieces = stage.ballsTarget.size() + count(stage.obstacles) + count(stage.holes) +
                        count(stage.coins) + count(stage.portals) + count(stage.puzzles);
  if (pieces > LevelListJson::kMaxStagePieces)
    return "holds " + std::to_string(pieces) + " pieces, more than " +
           std::to_string(LevelListJson::kMaxStagePieces);
  return {};
}

void Reject(const std::string& what) { engine::Log::Error("Level list rejected: " + what); }

// The place of a member in its record's table.
template <class T>
constexpr std::uint64_t MemberBit(std::string_view name) {
  // Bit i stands for field i of T's table, so the name at index 2 gives 1 << 2 = 4. The 64-bit
  // mask has room for 64 fields.
  constexpr auto names = engine::FieldNames<T>();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return std::uint64_t{1} << i;
  // An unknown name gives no bit, so the names in kRequired must match Map's table or that
  // requirement drops out.
  return 0;
}

// A list in the plain form the game writes, read straight into the levels when every level and stage
// passes the checks below; none when it is not, or not in that form.
std::optional<std::vector<Level>> ReadPlainList(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || text[first] != '[') return std::nullopt;
  constexpr std::uint64_t kRequired = MemberBit<Map>("ballsTarget") | MemberBit<Map>("player");
  // Record types other than Level and Map have no rule of their own and pass.
  auto playable = [](const auto& record, std::uint64_t present) {
    using R = std::remove_cvref_t<decltype(record)>;
    if constexpr (std::is_same_v<R, Level>) {
      return !record.maps.empty();
    } else if constexpr (std::is_same_v<R, Map>) {
      // The record alone cannot tell an absent ballsTarget from an empty one, so the mask of
      // present members decides.
      return (present & kRequired) == kRequired && StageLimitFault(record).empty();
    } else {
      return true;
    }
  };
  std::vector<Level> levels;
  if (!engine::JsonReader::Read(text, levels, /*tolerant=*/false, playable)) return std::nullopt;
  return levels;
}

}  // namespace

std::optional<std::vector<Level>> LevelListJson::Read(std::string_view text) {
  // A failure here is not logged, since the text may still read below. The test is on the
  // optional, so an empty array returns an empty list rather than a rejection.
  if (std::optional<std::vector<Level>> levels = ReadPlainList(text)) return levels;
  // Anything else the ordinary way, which names the fault of a list it rejects.
  std::optional<Json> json = engine::ParseJson(text);
  if (!json) {
    Reject("not well-formed JSON");
    return std::nullopt;
  }
  if (!json->is_array()) {
    Reject("not a JSON array");
    return std::nullopt;
  }
  // Required members are checked on the tree, before conversion, because a converted Map does not
  // show which members were missing.
  for (size_t i = 0; i < json->size(); ++i) {
    const Json& level = (*json)[i];
    // Places count from 0: a fault in the second stage of the first level is logged as level 0,
    // stage 1.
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
  // The limits need converted sizes and lists, so they are tested last, with the same function the
  // direct pass uses.
  for (size_t i = 0; i < levels.size(); ++i) {
    for (size_t s = 0; s < levels[i].maps.size(); ++s) {
      if (std::string fault = StageLimitFault(levels[i].maps[s]); !fault.empty()) {
        Reject("level " + std::to_string(i) + ", stage " + std::to_string(s) + " " + fault);
        return std::nullopt;
      }
    }
  }
  return levels;
}

// Nothing is checked on writing: levels that Read would reject are written as they are.
std::string LevelListJson::Write(const std::vector<Level>& levels) { return engine::DumpCompact(levels); }

std::string LevelListJson::WriteMap(const Map& map) { return engine::DumpCompact(map); }

std::optional<Map> LevelListJson::ReadMap(std::string_view text) {
  std::optional<Json> json = engine::ParseJson(text);
  if (!json) {
    Reject("stage text is not well-formed JSON");
    return std::nullopt;
  }
  // This also rejects text that is valid JSON but not an object, such as an array, before the
  // conversion.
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
  if (std::string fault = StageLimitFault(map); !fault.empty()) {
    Reject("stage " + fault);
    return std::nullopt;
  }
  return map;
}

}  // namespace OstrevStudio::Models
