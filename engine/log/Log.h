#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The debug log. Lines go to standard error, to an optional file and to every attached sink.
// While the log is switched off, lines are dropped everywhere. Main thread and worker threads may
// both write; sinks run on the writing thread and must not write to the log themselves.
class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  // A line is taken by value, so a long one built for the log is moved to the log's thread, not copied.
  static void Info(std::string line);
  static void Warning(std::string line);
  static void Error(std::string line);
  static void Write(LogLevel level, std::string line);

  static void SetEnabled(bool enabled);
  static bool Enabled();
  // Standard error output can be muted on its own (tests keep their output quiet).
  static void SetStderr(bool on);
  // Appends every line to this file as well; an empty path stops it. Returns false if it cannot open.
  // The file is not inherited by programs the game starts.
  static bool SetFile(const std::string& path);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

}  // namespace engine
