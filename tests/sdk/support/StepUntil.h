#pragma once
// Steps an engine until a condition holds, for tests whose results come from worker threads: frames
// are fixed (0.01 s), and a frame with nothing queued yields to the workers first, so the number of
// frames stepped depends on the network but the outcome does not. Gives up after 20 s of real time.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Engine.h"

namespace sdk_test {

constexpr int64_t kFrameUs = 10000;

inline bool StepUntil(engine::Engine& engine, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (engine.mainThread().pending() == 0) std::this_thread::yield();
    engine.Step(kFrameUs);
  }
  return true;
}

}  // namespace sdk_test
