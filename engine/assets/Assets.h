#pragma once
#include <optional>
#include <string>

namespace engine {

// The game's data files, under one root folder: the one set with SetRoot, else the installed data beside
// the program (<exe dir>/../share/knockroll, when that folder exists), else $KNOCKROLL_ASSETS, else the
// data/ folder of the source tree the program was built from. Paths are relative to the root with '/'
// between folders; a path that is absolute or has a ".." component is refused (logged as an error), so
// no input can leave the root. Any thread.
class Assets {
 public:
  Assets() = delete;

  static std::string root();
  // An empty folder goes back to the search above.
  static void SetRoot(const std::string& folder);

  // The text of the asset named as the game asks ("DataTable/ItemConfig"): the path as given, else
  // with .txt, .tsv, .json or .tab, the first regular file found. No value when missing or refused.
  static std::optional<std::string> LoadText(const std::string& path);
  // The full file path the same search finds (for binary loaders); empty when missing or refused.
  static std::string ResolvePath(const std::string& path);
};

}  // namespace engine
