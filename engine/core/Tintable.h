#pragma once
#include "engine/math/Color.h"

namespace engine {

// Something drawn in a colour that tweens may change (sprite renderers, images, texts). Colour and
// alpha tweens need the implementer to be a Component as well: the tween dies with that component.
class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual Color color() const = 0;
  virtual void SetColor(Color color) = 0;
};

}  // namespace engine
