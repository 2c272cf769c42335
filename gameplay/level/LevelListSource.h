#pragma once
#include <optional>
#include <string>
#include <vector>

#include "gameplay/level/LevelListText.h"
#include "gameplay/models/Level.h"
#include "sdk/database/DatabaseClient.h"

// Where the level list text comes from, in the order the game trusts them: this run's download when it
// holds at least 10 characters, the cached copy under the preference key "DATALOCAL" when the key
// exists, the built-in text of ConfigManager; a level file given on the command line comes before all of
// them. Main thread only.
class LevelListSource {
 public:
  static constexpr const char* kCacheKey = "DATALOCAL";
  static constexpr size_t kMinDownloadLength = 10;
  // The origin of a level file given on the command line: playing it leaves the stored level alone.
  static constexpr const char* kCommandLineOrigin = "command line";
  // The most a level file given on the command line may hold: as much as a downloaded list may.
  static constexpr size_t kMaxFileBytes = sdk::DatabaseClient::kMaxReplyBytes;

  struct Text {
    std::string origin;  // "command line", "download", "cache" or "built-in", for log lines
    LevelListText text;
  };
  struct Result {
    std::string origin;  // empty when no source gave a level list
    LevelListText text;  // shared with the Text it came from
    std::vector<OstrevStudio::Models::Level> levels;  // empty when no source gave a level list
  };

  // The texts that are present, most trusted first, read now.
  static std::vector<Text> Candidates();
  // The first of Candidates(), read now, without copying the others; none when no text is present.
  static std::optional<Text> First();
  // The levels of the first text in `texts` that reads as a list of at least one level (a list with a
  // stage past the reader's size or piece limits does not read). Each text that does not is logged as
  // a warning naming it and the next one tried; when none does, an error is logged and the result is
  // empty.
  static Result Parse(const std::vector<Text>& texts);
  // Parse(Candidates()).
  static Result Load() { return Parse(Candidates()); }

  // A level list given on the program's command line: when set, it is tried before every other source
  // (for playing a level file of one's own). Empty clears it.
  static void SetCommandLineText(std::optional<std::string> text);
  // This run's place in the command-line list once a level of it is won (none before): it survives
  // scene loads, and setting the text clears it.
  static std::optional<int>& CommandLinePlace();

  // Characters of a UTF-8 text (code points; a malformed byte counts as one).
  static size_t CharacterCount(const std::string& text);
  // Whether text reads as a list of at least one level, as Parse reads a source.
  static bool ReadsAsLevelList(const std::string& text);
};
