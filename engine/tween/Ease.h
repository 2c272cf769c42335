#pragma once
#include <string>

namespace engine {

// Named easing functions: each maps progress t in [0, 1] to an eased fraction, exactly 0 at 0 and
// exactly 1 at 1 (Back and Elastic overshoot in between).
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The ease of a new tween.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The ease with this exact name ("Linear", "InOutBack", "OutExpo"); kDefaultEase for an empty or
// unknown name (an unknown one is logged as a warning).
Ease EaseByName(const std::string& name);

// The eased fraction at t; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace engine
