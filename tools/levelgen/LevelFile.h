#pragma once
#include <optional>
#include <string>
#include <vector>

#include "gameplay/models/Level.h"

namespace levelgen {

// The level list file as kept in the repository: the game's level list text, laid out one stage a line
// so that a change to one stage reads as a one-line diff. The game reads it like any other copy.
class LevelFile {
 public:
  // The text of the list: members and their order as the game writes them.
  static std::string Format(const std::vector<OstrevStudio::Models::Level>& levels);
  // Writes the text to path; false (with a message on standard error) when it cannot.
  static bool Save(const std::string& path, const std::vector<OstrevStudio::Models::Level>& levels);
  // Reads the file through the game's own reader; none when it is missing or not a level list.
  static std::optional<std::vector<OstrevStudio::Models::Level>> Load(const std::string& path);
};

}  // namespace levelgen
