#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

// Records every log line written while it lives (tests read them back). Lines may arrive on any
// thread (long ones on the log's own); each read flushes the log first, so it sees every line
// written before it.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  bool Contains(const std::string& text) const;   // some line contains text
  int Count(const std::string& line) const;        // lines equal to line
  void Clear();

 private:
  int sinkId_;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace engine
