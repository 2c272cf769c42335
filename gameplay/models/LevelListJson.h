#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/models/Level.h"
#include "gameplay/models/Map.h"

namespace OstrevStudio::Models {

// The JSON text of the level list (also the cached copy): an array whose element i is level i.
// Members are matched by name in any order, unknown members are ignored and a missing optional member
// keeps its default. Writing uses the same names in declaration order and carries every member.
class LevelListJson {
 public:
  // The largest board a stage may have (columns and rows), and the most pieces it may hold: target
  // balls, holes, obstacles, coins, puzzle pieces and portals together (the player not counted).
  // Beyond them a stage's spawn, dot grid and hint search would outgrow a phone.
  static constexpr int32_t kMaxBoardSide = 64;
  static constexpr size_t kMaxStagePieces = 512;

  // The levels of the text, or none when the text is not a JSON array of levels, a level has no
  // stages, a stage lacks "ballsTarget" or "player" (or holds a member of the wrong type), or a stage
  // has a negative size, a side of more than kMaxBoardSide cells or more than kMaxStagePieces pieces.
  // A rejected text yields nothing at all and writes one line to the debug log naming the fault (and
  // the stage), so the caller can fall back to another source.
  static std::optional<std::vector<Level>> Read(std::string_view text);
  // Compact text of the list; Read gives back an equal list.
  static std::string Write(const std::vector<Level>& levels);

  // One stage as compact text (the copy handed to the solver) and back. ReadMap rejects as Read does.
  static std::string WriteMap(const Map& map);
  static std::optional<Map> ReadMap(std::string_view text);
};

}  // namespace OstrevStudio::Models
