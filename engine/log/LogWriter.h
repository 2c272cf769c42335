#pragma once
#include <cstddef>
#include <string>

#include "engine/log/Log.h"

namespace engine {

// The log's own thread. A line of kLongLineBytes or more (a whole downloaded file, say) is written out
// there, so the frame that logs it does not wait for the disk; so is every line written while any
// waits there, so each thread's lines keep their order. Sinks of such lines run on this thread. Lines
// still waiting when the program ends are written out first; Flush waits for them at any time, and
// Log::RemoveSink flushes before it returns.
class LogWriter {
 public:
  static constexpr std::size_t kLongLineBytes = 64 * 1024;
  using Emit = void (*)(LogLevel level, const std::string& line);

  // Takes the line (moved out of `line`) to be written by emit on the log's thread, or returns false and
  // leaves it: the caller writes it at once (a short line with none waiting, or no thread to be had).
  static bool Take(LogLevel level, std::string& line, Emit emit);
  // Waits until every line taken is out.
  static void Flush();
};

}  // namespace engine
