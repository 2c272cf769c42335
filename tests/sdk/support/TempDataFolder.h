#pragma once
// A fresh temp folder made the data folder (engine::DataFolder's override) for the test's lifetime.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/DataFolder.h"

namespace sdk_test {

class TempDataFolder {
 public:
  TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kit-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    engine::DataFolder::SetOverride(path_);
  }
  ~TempDataFolder() {
    engine::DataFolder::SetOverride("");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace sdk_test
