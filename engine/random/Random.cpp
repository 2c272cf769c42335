#include "engine/random/Random.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace engine {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// One fixed stream (sequence 54, the generator's reference example) for every source; sources differ
// by seed only.
constexpr std::uint64_t kIncrement = (54u << 1u) | 1u;

Random* g_sharedOverride = nullptr;

std::uint64_t ClockSeed() {
  auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  auto steady = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return wall ^ (steady * 0x9E3779B97F4A7C15ULL);
}

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

Random::Random(std::function<std::uint32_t()> words) : words_(std::move(words)) {}

void Random::Seed(std::uint64_t seed) {
  words_ = nullptr;
  // The generator's own seeding: step from zero, add the seed, step again.
  state_ = 0;
  NextWord();
  state_ += seed;
  NextWord();
}

std::uint32_t Random::NextWord() {
  if (words_) return words_();
  std::uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

float Random::Value() {
  constexpr float kTop = 16777215.0f;  // 2^24 - 1: the top 24 bits map onto [0, 1] with both ends
  return static_cast<float>(NextWord() >> 8) / kTop;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // The span of two ints always fits 32 unsigned bits.
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Multiply-and-shift, rejecting the few low products that would favour some values.
  std::uint64_t product = static_cast<std::uint64_t>(NextWord()) * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(NextWord()) * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float min, float max) {
  float t = Value();
  if (t == 1.0f) return max;
  // In double so that the span of two large floats does not overflow; the clamp keeps rounding inside.
  double value = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
  auto result = static_cast<float>(value);
  return std::clamp(result, std::min(min, max), std::max(min, max));
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    // x before y, in separate statements: argument order is unspecified and the sequence must not be.
    float x = Range(-1.0f, 1.0f);
    float y = Range(-1.0f, 1.0f);
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

Random& Random::Shared() {
  if (g_sharedOverride) return *g_sharedOverride;
  static Random fallback(ClockSeed());
  return fallback;
}

void Random::SetShared(Random* source) { g_sharedOverride = source; }

Random::ScopedShared::ScopedShared(Random& source) : previous_(g_sharedOverride) {
  g_sharedOverride = &source;
}

Random::ScopedShared::~ScopedShared() { g_sharedOverride = previous_; }

}  // namespace engine
