#pragma once
#include <string>

namespace engine {

// Where the game keeps its saved data on this machine.
class DataFolder {
 public:
  DataFolder() = delete;

  // The folder given on the command line; it wins over everything else. An empty folder clears it.
  static void SetOverride(const std::string& folder);
  // The override if set, else $XDG_DATA_HOME/knockroll, else $HOME/.local/share/knockroll, else
  // ./knockroll-data. An empty or relative XDG_DATA_HOME counts as unset, as XDG asks. Never creates it.
  static std::string DefaultFolder();
};

}  // namespace engine
