#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

// Draws a physics body of the prize machine inside its UI panel: after each frame's physics the
// element's anchored position follows the object's world position, measured from origin and scaled
// by pixelsPerUnit. The body lives in world units; the picture lives on the canvas.
class BodyOnCanvas : public engine::Component {
  ENGINE_COMPONENT(BodyOnCanvas)

 public:
  engine::Vec2 origin;        // the world point drawn at the anchors
  float pixelsPerUnit = 70;   // canvas units per world unit

 protected:
  void Awake() override { LateUpdate(); }
  void LateUpdate() override;
};
