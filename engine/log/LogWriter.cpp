/*
 * Hands lines to one background thread through a queue guarded by a single mutex. Take queues a
 * line and wakes Run, which pops lines in order and emits them with the mutex released. Flush
 * sleeps until the queue is empty and no line is being written.
 */
#include "engine/log/LogWriter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace engine {
namespace {

struct Queued {
  LogLevel level;
  std::string line;
  LogWriter::Emit emit;
};

struct WriterState {
  std::mutex mutex;
  std::condition_variable queued;   // to the thread
  std::condition_variable drained;  // to Flush
  std::deque<Queued> queue;
  bool writing = false;  // the thread has taken a line and not yet written it out
  bool stopping = false;
  std::thread thread;

  ~WriterState() {
    {
      std::lock_guard lock(mutex);
      // Set under the mutex, so the thread cannot miss it between testing its wait condition and
      // going to sleep.
      stopping = true;
    }
    queued.notify_all();
    if (thread.joinable()) thread.join();  // it writes out what waits first
  }

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      writing = false;
      if (queue.empty()) drained.notify_all();
      queued.wait(lock, [this] { return !queue.empty() || stopping; });
      // An empty queue after the wait means stopping is set, so the thread ends only once
      // everything queued is out.
      if (queue.empty()) return;
      Queued next = std::move(queue.front());
      queue.pop_front();
      writing = true;
      lock.unlock();
      next.emit(next.level, next.line);
      std::string().swap(next.line);  // a long line is freed here, not under the lock
      lock.lock();
    }
  }
};

WriterState& State() {
  static WriterState state;
  return state;
}

}  // namespace

bool LogWriter::Take(LogLevel level, std::string& line, Emit emit) {
  WriterState& s = State();
  std::unique_lock lock(s.mutex);
  // A line being written has already left the queue, so writing is tested too, or a short line
  // could overtake it.
  if (line.size() < kLongLineBytes && s.queue.empty() && !s.writing) return false;
  if (!s.thread.joinable()) {
    if (s.stopping) return false;
    try {
      s.thread = std::thread([&s] { s.Run(); });
    } catch (const std::system_error&) {
      return false;
    }
  }
  s.queue.push_back({level, std::move(line), emit});
  lock.unlock();
  s.queued.notify_one();
  return true;
}

void LogWriter::Flush() {
  WriterState& s = State();
  std::unique_lock lock(s.mutex);
  s.drained.wait(lock, [&s] { return s.queue.empty() && !s.writing; });
}

}  // namespace engine
