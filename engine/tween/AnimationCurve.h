#pragma once
#include <vector>

namespace engine {

// A keyframed curve: cubic Hermite segments between keys, held at the first and last key's value
// outside their times. As a tween's ease it is evaluated at the progress t in [0, 1].
class AnimationCurve {
 public:
  struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
  };

  AnimationCurve() = default;
  // Keys are kept ordered by time (keys of equal time keep their order).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1); one key when t0 == t1.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends (zero tangents), an S from (t0, v0) to (t1, v1); one key when t0 == t1.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // The value at time; 0 for a curve without keys.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
