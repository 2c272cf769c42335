#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

// Turns its object every frame by direction x speed x the frame's game-time step (Euler degrees about
// its own axes). Transforms here turn only about the screen axis, so only the z part shows; x and y
// turns have nothing to act on.
class ModelRotateItSelf : public engine::Component {
  ENGINE_COMPONENT(ModelRotateItSelf)

 public:
  float speed = 60;                 // degrees a second
  engine::Vec3 direction{0, 1, 0};  // Euler axis weights

 protected:
  void Update() override;
};
