/*
 * Turns a list of levels into text, writes that text to disk and reads it back. Format parses what
 * the game's writer produced into an order-keeping JSON tree and prints the tree again with line
 * breaks, which Save then puts in the file. The breaks fall only between JSON tokens, so Load can
 * pass the whole file to the game's reader as it is.
 */
#include "tools/levelgen/LevelFile.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/json/JsonFields.h"
#include "gameplay/models/LevelListJson.h"

namespace levelgen {

std::string LevelFile::Format(const std::vector<OstrevStudio::Models::Level>& levels) {
  // The game's writer decides members and order; only the line breaks are added here.
  const std::optional<nlohmann::ordered_json> json =
      engine::ParseJson(OstrevStudio::Models::LevelListJson::Write(levels));
  std::string text = "[\n";
  for (size_t i = 0; i < json->size(); ++i) {
    const nlohmann::ordered_json& level = (*json)[i];
    text += "{";
    bool firstMember = true;
    for (const auto& [key, value] : level.items()) {
      if (!firstMember) text += ",";
      firstMember = false;
      // Dumping the key as a JSON string gives it its quotes and escapes.
      text += nlohmann::ordered_json(key).dump() + ":";
      if (key == "maps" && value.is_array()) {
        text += "[\n";
        // Two stages give two indented lines, the first ending in a comma; an empty array gives
        // only the brackets.
        for (size_t s = 0; s < value.size(); ++s) {
          text += "  " + value[s].dump() + (s + 1 < value.size() ? ",\n" : "\n");
        }
        text += "]";
      } else {
        text += value.dump();
      }
    }
    text += i + 1 < json->size() ? "},\n" : "}\n";
  }
  text += "]\n";
  return text;
}

bool LevelFile::Save(const std::string& path, const std::vector<OstrevStudio::Models::Level>& levels) {
  // Binary mode keeps "\n" as one byte on every platform, so the same list gives the same file.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    std::cerr << "levelgen: cannot write " << path << "\n";
    return false;
  }
  out << Format(levels);
  return static_cast<bool>(out);
}

std::optional<std::vector<OstrevStudio::Models::Level>> LevelFile::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return OstrevStudio::Models::LevelListJson::Read(text.str());
}

}  // namespace levelgen
