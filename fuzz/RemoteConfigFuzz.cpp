// The remote settings document as the remote-config client keeps it in its cache file: any file is
// refused (the fetch fails, as with no cache) or read whole; the typed reads of what it activates give
// each entry as the document holds it, never throw, and the file is left as it was.
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/WallClock.h"
#include "fuzz/FuzzCheck.h"
#include "sdk/files/DataFile.h"
#include "sdk/remoteconfig/RemoteConfigClient.h"

using sdk::RemoteConfigClient;
using sdk::RemoteConfigTask;

namespace {

// A folder of this run's own, removed when the run ends.
struct TempFolder {
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "remote-config-fuzz-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

const std::string& Folder() {
  static const TempFolder folder;
  return folder.path;
}

bool ReadsTrue(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text == "true" || text == "1" || text == "yes" || text == "y" || text == "on" || text == "t";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  // A fixed now, late enough that any sane fetch time in the file is in the past.
  static const bool clock = [] {
    engine::WallClock::Set([] { return std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 100)); });
    return true;
  }();
  (void)clock;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string path = Folder() + "/" + RemoteConfigClient::kCacheFile;
  // A new file each time: truncating one in place makes some file systems flush it to disk.
  std::filesystem::remove(path);
  std::ofstream(path, std::ios::binary) << text;

  engine::MainThreadQueue queue;
  RemoteConfigClient client({"", Folder()}, queue);
  bool fetched = false;
  client.FetchAsync(std::chrono::hours(24 * 365 * 200), [&](RemoteConfigTask task) {
    fetched = task == RemoteConfigTask::Completed;
  });
  queue.Drain();
  client.ActivateAsync(nullptr);
  queue.Drain();

  const auto file = sdk::DataFile::Read(path);
  FUZZ_CHECK(file.has_value() && *file == text);
  if (!fetched) return 0;
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  FUZZ_CHECK(document.is_object() && document.contains("entries") && document["entries"].is_object());
  for (const auto& [key, value] : document["entries"].items()) {
    const std::string expected = value.is_string() ? value.get<std::string>() : value.dump();
    const std::string got = client.GetString(key);
    FUZZ_CHECK(got == expected);
    FUZZ_CHECK(client.GetBool(key) == ReadsTrue(got));
    if (const int64_t number = client.GetLong(key); number != 0) FUZZ_CHECK(std::stoll(got) == number);
  }
  return 0;
}
