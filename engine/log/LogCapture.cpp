/*
 * Collects log lines through a sink added in the constructor and removed in the destructor, with
 * mutex_ guarding lines_ between the writing threads and the readers.
 */
#include "engine/log/LogCapture.h"

#include <algorithm>

#include "engine/log/LogWriter.h"

namespace engine {

LogCapture::LogCapture() {
  sinkId_ = Log::AddSink([this](LogLevel, const std::string& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<std::string> LogCapture::lines() const {
  // Flush must come before locking mutex_: the sink takes it on the log's thread, so a flush under
  // the lock could wait forever.
  LogWriter::Flush();
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(const std::string& text) const {
  LogWriter::Flush();
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

int LogCapture::Count(const std::string& line) const {
  LogWriter::Flush();
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

void LogCapture::Clear() {
  LogWriter::Flush();
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
