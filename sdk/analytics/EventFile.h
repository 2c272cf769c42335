#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace sdk {

// The event file "analytics.jsonl" of a folder, appended to in whole batches of lines. Before a batch
// would take it past its roll size, the file is renamed to "analytics.1.jsonl" (replacing an older one)
// and a new file is started. Used by one thread at a time.
class EventFile {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kRolledName = "analytics.1.jsonl";

  EventFile(std::string folder, std::uintmax_t rollBytes);
  EventFile(const EventFile&) = delete;
  EventFile& operator=(const EventFile&) = delete;
  ~EventFile();

  // Whether the file can be created or appended to: makes the folder and the file if missing, writes
  // nothing.
  static bool Writable(const std::string& folder);
  // Appends the text (whole lines, each ending in a line break) and flushes it to the file. Returns
  // false when it could not be written; the first failure of a run of them writes one log line.
  bool Append(const std::string& lines);

 private:
  bool Open();
  void Roll();

  std::string folder_;
  std::string path_;
  std::uintmax_t rollBytes_;
  std::FILE* file_ = nullptr;
  std::uintmax_t size_ = 0;
  bool failing_ = false;
};

}  // namespace sdk
