/*
 * Sends each line written through Log to standard error, an optional file and the attached sinks.
 * Write drops a line while the log is off, otherwise offers it to LogWriter::Take and calls Emit
 * itself when that refuses, so both routes end in Emit. One static LogState holds the outputs, and
 * its mutex guards all of them except the atomic switch.
 */
#include "engine/log/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/log/LogWriter.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::atomic<bool> enabled{true};
  bool toStderr = true;
  FILE* file = nullptr;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextSinkId = 1;

  ~LogState() {
    if (file) std::fclose(file);
  }
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

// Writes one line to every output, on the calling thread.
void Emit(LogLevel level, const std::string& text) {
  LogState& s = State();
  std::vector<Log::Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (s.toStderr) std::cerr << Prefix(level) << text << '\n';
    if (s.file) {
      std::fputs(Prefix(level), s.file);
      std::fwrite(text.data(), 1, text.size(), s.file);
      std::fputc('\n', s.file);
      std::fflush(s.file);
    }
    sinks.reserve(s.sinks.size());
    // Sinks are copied here and called after the unlock, since one that called AddSink under this
    // non-recursive mutex would deadlock.
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  for (auto& sink : sinks) sink(level, text);
}

}  // namespace

void Log::Info(std::string line) { Write(LogLevel::Info, std::move(line)); }
void Log::Warning(std::string line) { Write(LogLevel::Warning, std::move(line)); }
void Log::Error(std::string line) { Write(LogLevel::Error, std::move(line)); }

void Log::Write(LogLevel level, std::string line) {
  // Calling State() before Take builds the LogState first, so it is destroyed after the writer's
  // state, whose destructor still sends waiting lines through Emit.
  if (!State().enabled.load()) return;
  if (LogWriter::Take(level, line, &Emit)) return;
  Emit(level, line);
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled; }

void Log::SetStderr(bool on) {
  std::lock_guard lock(State().mutex);
  State().toStderr = on;
}

bool Log::SetFile(const std::string& path) {
  std::lock_guard lock(State().mutex);
  LogState& s = State();
  // The old file is closed first, so a failed open leaves no file output at all.
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return true;
  // Close-on-exec from the start: programs the game starts (the link opener) must not inherit it.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  s.file = ::fdopen(fd, "a");
  if (!s.file) ::close(fd);
  return s.file != nullptr;
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  int id = State().nextSinkId++;
  State().sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  // Flushing comes before the lock because Emit needs the same mutex on the log's thread; waiting
  // while holding it would never end.
  LogWriter::Flush();  // no line waiting on the log's thread reaches the sink after this
  std::lock_guard lock(State().mutex);
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
