/*
 * Turns a progress value into an eased fraction, and a name into the ease it selects. Evaluate
 * settles both ends of the range first, so the formulas behind it see only values strictly between
 * 0 and 1. The power and bounce eases go through shared helpers, while the other families are
 * written out in the switch. Nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Searched from the top by EaseByName, with case counting. A new ease needs a row here and a case
// in Evaluate: without the row its name yields the default ease, without the case it runs as
// Linear.
constexpr std::pair<const char*, Ease> kNames[] = {
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},       {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},     {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},       {"OutQuart", Ease::OutQuart},     {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},     {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},       {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},       {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},       {"InOutBack", Ease::InOutBack},
    {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},     {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce},
};

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;          // the usual back overshoot
constexpr float kBackInOut = kBack * 1.525f;
// The elastic sines are taken over 10 * t, so this gives a period of 3 / 10 = 0.3 of the progress.
// The InOut form uses 20 * t and gets 4.5 / 20 = 0.225.
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

float P(float base, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= base;
  return r;
}

// Four parabolas of equal steepness. Since n = d * d, the first reaches 1 at t = 1 / d; each later
// one is centred in its interval and starts again from 1, dipping to 0.75, 0.9375 and 0.984375.
// For t = 0.5 the second applies: t becomes about -0.0455, giving 0.015625 + 0.75 = 0.765625.
float BounceOut(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Power eases share one shape: In = t^n, Out mirrors it, InOut joins both halves.
float PowIn(float t, int n) { return P(t, n); }
float PowOut(float t, int n) { return 1 - P(1 - t, n); }
// The factor 2^(n - 1) makes both halves meet at 0.5. With n = 2, t = 0.25 gives 2 * 0.0625 =
// 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float PowInOut(float t, int n) {
  return t < 0.5f ? P(2.0f, n - 1) * P(t, n) : 1 - P(-2 * t + 2, n) / 2;
}

}  // namespace

Ease EaseByName(const std::string& name) {
  for (const auto& [n, e] : kNames)
    if (name == n) return e;
  if (!name.empty()) Log::Warning("unknown ease \"" + name + "\", using the default");
  return kDefaultEase;
}

float Evaluate(Ease ease, float t) {
  // The ends are returned directly because some formulas miss them: InExpo at 0 would give 2^-10,
  // about 0.001. The range also keeps the square roots of the Circ eases from going negative.
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return PowIn(t, 2);
    case Ease::OutQuad: return PowOut(t, 2);
    case Ease::InOutQuad: return PowInOut(t, 2);
    case Ease::InCubic: return PowIn(t, 3);
    case Ease::OutCubic: return PowOut(t, 3);
    case Ease::InOutCubic: return PowInOut(t, 3);
    case Ease::InQuart: return PowIn(t, 4);
    case Ease::OutQuart: return PowOut(t, 4);
    case Ease::InOutQuart: return PowInOut(t, 4);
    case Ease::InQuint: return PowIn(t, 5);
    case Ease::OutQuint: return PowOut(t, 5);
    case Ease::InOutQuint: return PowInOut(t, 5);
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    // The squared term wins early on, so the value first dips below 0: at t = 0.5 it is about
    // 0.338 - 0.425 = -0.088.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * P(t - 1, 3) + kBack * P(t - 1, 2);
    case Ease::InOutBack:
      return t < 0.5f ? (P(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : (P(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    // A sine inside a growing exponential. The phase puts the sine at -1 when t = 1, so the curve
    // arrives at 1.
    case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
    // The In form is the Out form run backwards, and InOut squeezes one of each into half the
    // range: t = 0.25 gives (1 - 0.765625) / 2, about 0.117.
    case Ease::InBounce: return 1 - BounceOut(1 - t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
  }
  return t;
}

}  // namespace engine
