#pragma once
#include "engine/core/Component.h"
#include "engine/core/Tintable.h"
#include "engine/math/Color.h"

namespace engine {

class RectTransform;

// Something a canvas draws inside its object's RectTransform (Image, Text): a colour, a tint that
// selectables set (multiplied in, so colour tweens and tints do not overwrite each other) and whether
// pointer hit tests see it. The renderer draws drawColor() with its alpha times
// CanvasGroup::EffectiveAlpha of the object.
class Graphic : public Component, public Tintable {
 public:
  Color color() const override { return color_; }
  void SetColor(Color color) override { color_ = color; }
  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  // color times tint, channel by channel.
  Color drawColor() const;

  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // The RectTransform of this object, or nullptr when it has none (then nothing is drawn or hit).
  RectTransform* rectTransform() const;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine
