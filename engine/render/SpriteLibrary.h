#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Sprite.h"

namespace engine {

// Sprites by name, read from JSON data files:
//   {"sprites": [{"name": "Ball 0", "shape": "circle", "fill": "#E84A3C", "fill2": "#A02418",
//                 "outline": "#FFFFFF", "outlineWidth": 6, "cornerRadius": 0, "thickness": 0,
//                 "label": "1", "labelColor": "#FFFFFF", "labelSize": 48, "labelBold": true,
//                 "size": [128, 128]}, ...]}
// Only "name" and "shape" are required; colours are "#RRGGBB" or "#RRGGBBAA". An entry with a fault
// is logged and skipped, the rest of the file still loads. Names are unique: a name already present
// keeps its first sprite (a warning is logged). Sprites stay at the same address for the library's life.
// Main thread only.
class SpriteLibrary {
 public:
  static constexpr const char* kDefaultPath = "sprites/sprites.json";

  // The process-wide library; it loads kDefaultPath (through Assets) the first time it is asked for.
  static SpriteLibrary& Default();

  // Adds the sprites of an asset file (a path under the Assets root). False when the file is missing
  // or is not a JSON document with a "sprites" list.
  bool Load(const std::string& assetPath);
  // Adds the sprites of JSON text; source names it in log lines.
  bool Parse(std::string_view json, const std::string& source);

  // The sprite of that name; null for a name never loaded (an empty name included).
  const Sprite* Find(std::string_view name) const;
  size_t size() const { return sprites_.size(); }

 private:
  std::deque<Sprite> sprites_;
  std::unordered_map<std::string, const Sprite*> byName_;
};

}  // namespace engine
