#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Worker threads post results here; the engine runs them on the main thread at the start of the next
// frame, never inside the call that posted them. Post is thread-safe; Drain is main-thread only.
class MainThreadQueue {
 public:
  void Post(std::function<void()> task);
  // Runs the tasks posted before the call; tasks posted while draining wait for the next drain.
  void Drain();
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
