#pragma once
#include "engine/core/Component.h"

// Turns its object about the screen axis at a constant speed (counter-clockwise for a positive one).
class Rotator : public engine::Component {
  ENGINE_COMPONENT(Rotator)

 public:
  float rotationSpeed = 5;  // degrees per second

 protected:
  void Update() override;
};
