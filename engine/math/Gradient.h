#pragma once
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A colour as a function of a time, usually a ratio in [0, 1]: colour keys give the red, green and
// blue channels and alpha keys the alpha, each blended linearly between its neighbouring keys and held
// at the first and last key's value outside them. No colour keys read as white, no alpha keys as 1.
class Gradient {
 public:
  struct ColorKey {
    float time = 0;
    Color color;  // its alpha is not used
  };
  struct AlphaKey {
    float time = 0;
    float alpha = 1;
  };

  Gradient() = default;
  // Keys are kept ordered by time (keys of equal time keep their order).
  Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
  // From one colour (its alpha included) at time 0 to another at time 1.
  static Gradient Between(Color from, Color to);

  Color Evaluate(float time) const;

  const std::vector<ColorKey>& colorKeys() const { return colors_; }
  const std::vector<AlphaKey>& alphaKeys() const { return alphas_; }

 private:
  std::vector<ColorKey> colors_;
  std::vector<AlphaKey> alphas_;
};

}  // namespace engine
