#pragma once
#include <cstdint>

namespace engine {

// The engine's clocks, kept in integer microseconds so that fixed frame deltas add up exactly.
// Game time advances by the frame delta times the time scale; real time by the frame's real length,
// which is the unscaled delta unless the frame loop measured a longer one (a stall the game time is
// capped through). A frame advances the clocks first, so the first frame runs at time = its delta.
class Time {
 public:
  static constexpr int64_t kFixedDeltaUs = 20000;  // fixed step 0.02 s

  static constexpr int64_t ToUs(double seconds) {
    return static_cast<int64_t>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5));
  }

  // Seconds, for game code.
  double time() const { return timeUs_ * 1e-6; }
  double realtimeSinceStartup() const { return realtimeUs_ * 1e-6; }
  float deltaTime() const { return static_cast<float>(deltaUs_ * 1e-6); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaUs_ * 1e-6); }
  float fixedDeltaTime() const { return static_cast<float>(kFixedDeltaUs * 1e-6); }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  int64_t timeUs() const { return timeUs_; }
  int64_t realtimeUs() const { return realtimeUs_; }
  int64_t deltaUs() const { return deltaUs_; }
  int64_t unscaledDeltaUs() const { return unscaledDeltaUs_; }
  int64_t fixedTimeUs() const { return fixedTimeUs_; }
  // The number of frames begun: 0 before the first frame, 1 during it.
  uint64_t frameCount() const { return frameCount_; }

 private:
  friend class Engine;
  void BeginFrame(int64_t unscaledDeltaUs, int64_t realDeltaUs);
  // True while another fixed step is due; advances the fixed clock by one step.
  bool NextFixedStep();

  int64_t timeUs_ = 0;
  int64_t realtimeUs_ = 0;
  int64_t deltaUs_ = 0;
  int64_t unscaledDeltaUs_ = 0;
  int64_t fixedTimeUs_ = 0;
  uint64_t frameCount_ = 0;
  float timeScale_ = 1.0f;
};

}  // namespace engine
