#pragma once
#include <cstdint>
#include <functional>

#include "engine/math/Vec2.h"

namespace engine {

// A seeded source of random numbers (a PCG32 generator): one seed gives one sequence, on every run and
// every machine. Game code draws from Random::Shared() unless it owns a source; tests put a seeded or
// scripted source in its place. A source is not thread-safe: use it from one thread only.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0);
  // Takes its raw 32-bit words from `words` instead of the generator, so tests can script edge cases.
  // A script must not keep yielding points outside the disc to InsideUnitCircle, which retries.
  explicit Random(std::function<std::uint32_t()> words);

  // Restarts at the first number of this seed's sequence; a scripted source turns into a seeded one.
  void Seed(std::uint64_t seed);

  // A float in [0, 1], both ends included: 24 random bits divided by 2^24 - 1.
  float Value();
  // An int in [min, maxExclusive), every value equally likely; min itself when maxExclusive <= min.
  int Range(int min, int maxExclusive);
  // A float between min and max, both included (Value() 0 gives min, 1 gives max).
  float Range(float min, float max);
  // A point of the unit disc (length <= 1), uniform over its area.
  Vec2 InsideUnitCircle();

  // The process-wide source: the one set with SetShared, else a default one seeded from the clock when
  // first used. Main thread only.
  static Random& Shared();
  // Makes `source` the shared one until the next call; nullptr brings back the default. The caller keeps
  // ownership and keeps the source alive while it is set.
  static void SetShared(Random* source);

  // Makes `source` the shared one for the guard's lifetime, then restores the one before.
  class ScopedShared {
   public:
    explicit ScopedShared(Random& source);
    ~ScopedShared();
    ScopedShared(const ScopedShared&) = delete;
    ScopedShared& operator=(const ScopedShared&) = delete;

   private:
    Random* previous_;
  };

 private:
  std::uint32_t NextWord();

  std::uint64_t state_ = 0;
  std::function<std::uint32_t()> words_;
};

}  // namespace engine
