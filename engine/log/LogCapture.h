#pragma once
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

// Records every log line written while it lives (tests read them back).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(const std::string& text) const;   // some line contains text
  int Count(const std::string& line) const;        // lines equal to line
  void Clear() { lines_.clear(); }

 private:
  int sinkId_;
  std::vector<std::string> lines_;
};

}  // namespace engine
