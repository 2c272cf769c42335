#pragma once
// The analytics back end for a test: a fresh FirebaseManager whose data folder is a temp folder, and,
// unless asked otherwise, its dependency check passed on the engine's queue at once, so that events
// flow from the first line of the test. The events written are read back as JSON objects.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/DataFolder.h"
#include "foundation/analytics/FirebaseManager.h"

namespace analytics_test {

class TestAnalytics {
 public:
  enum class Start { Ready, NotChecked };

  explicit TestAnalytics(engine::Engine& engine, Start start = Start::Ready) {
    std::string pattern = (std::filesystem::temp_directory_path() / "analytics-test-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    FirebaseManager::ResetProcessState();
    engine::DataFolder::SetOverride(folder_);
    if (start == Start::Ready) {
      FirebaseManager::Instance().CheckAndFixDependenciesAsync(nullptr, nullptr);
      engine.mainThread().Drain();
    }
  }
  ~TestAnalytics() {
    FirebaseManager::ResetProcessState();
    engine::DataFolder::SetOverride("");
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  TestAnalytics(const TestAnalytics&) = delete;
  TestAnalytics& operator=(const TestAnalytics&) = delete;

  const std::string& folder() const { return folder_; }
  std::string FilePath(const char* name = "analytics.jsonl") const { return folder_ + "/" + name; }

  // Every line of the event file once the worker has written all, each parsed (in key order).
  std::vector<nlohmann::ordered_json> Lines() const {
    FirebaseManager::Flush();
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(FilePath());
    for (std::string line; std::getline(in, line);)
      lines.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
    return lines;
  }
  // The events of that name, in order.
  std::vector<nlohmann::ordered_json> Events(const std::string& name) const {
    std::vector<nlohmann::ordered_json> found;
    for (auto& line : Lines())
      if (line.is_object() && line.value("name", "") == name) found.push_back(line);
    return found;
  }

 private:
  std::string folder_;
};

}  // namespace analytics_test
