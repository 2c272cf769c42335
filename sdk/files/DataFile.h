#pragma once
#include <optional>
#include <string>

namespace sdk {

// A small file of a kit in the data folder, replaced whole: the new text goes to a side file that is
// then renamed over the old one, so a crash leaves the old file or the new one, never half of either.
// Any thread, one writer per file.
class DataFile {
 public:
  DataFile() = delete;

  // The file's bytes; none when it is missing or cannot be read.
  static std::optional<std::string> Read(const std::string& path);
  // Creates the folder when needed; false (with error) when the file could not be replaced.
  static bool Replace(const std::string& path, const std::string& text, std::string& error);
  // Removes the file; a missing file is no error.
  static void Remove(const std::string& path);
};

}  // namespace sdk
