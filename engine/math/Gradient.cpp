/*
 * Evaluates a colour at a given time from two key lists blended separately, one for red, green and
 * blue and one for alpha. The constructor sorts both lists once, and Blend relies on that order
 * when it looks for the first key at or after the time. Between builds the two-key case.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

// The blend of the keys around time: held outside the first and last key, linear between two.
template <class Key, class Value, class Get>
Value Blend(const std::vector<Key>& keys, float time, Value none, Get get) {
  if (keys.empty()) return none;
  if (time <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (time > b.time) continue;
    const float span = b.time - a.time;
    // With keys at 0.2 and 0.6, time 0.3 gives t = 0.1 / 0.4 = 0.25.
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    return get(a) + (get(b) - get(a)) * t;
  }
  return get(keys.back());
}

struct Rgb {
  float r, g, b;
  Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
  Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
  Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
};

}  // namespace

Gradient::Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas)
    : colors_(std::move(colors)), alphas_(std::move(alphas)) {
  // Stable, because the order of keys at one time sets a jump: that time reads the first of them,
  // later times blend on from the last.
  std::stable_sort(colors_.begin(), colors_.end(),
                   [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
  std::stable_sort(alphas_.begin(), alphas_.end(),
                   [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
}

Gradient Gradient::Between(Color from, Color to) {
  return Gradient({{0, from}, {1, to}}, {{0, from.a}, {1, to.a}});
}

Color Gradient::Evaluate(float time) const {
  const Rgb rgb = Blend(colors_, time, Rgb{1, 1, 1}, [](const ColorKey& k) {
    return Rgb{k.color.r, k.color.g, k.color.b};
  });
  const float alpha = Blend(alphas_, time, 1.0f, [](const AlphaKey& k) { return k.alpha; });
  return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
