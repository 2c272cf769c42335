#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class Image;
class Random;
class RectTransform;
}  // namespace engine

// A drifting, twinkling flare of the reward screens: it drifts inside a circle about its anchors, in
// random directions at random speeds, turns back at the circle's edge, spins, and takes its alpha from
// a curve of the game time (shifted per flare); where the curve dips to 0.01 or less it jumps to a new
// random place. Acts on its own rect and image.
class Flare : public engine::Component {
  ENGINE_COMPONENT(Flare)

 public:
  float maxPositionRadiusVectorLength = 500;
  float minMovementDuration = 3, maxMovementDuration = 6;
  float minMovementSpeed = 50, maxMovementSpeed = 250;
  float rotationSpeed = 30;  // degrees per second
  engine::AnimationCurve alphaOverLifeTime = engine::AnimationCurve::Linear(0, 1, 1, 1);
  engine::Random* random = nullptr;  // null draws from Random::Shared(); the caller keeps it alive

  // Jumps to a random point of the circle.
  void RandomizePosition();

  engine::Vec2 movementDirection() const { return movementDirection_; }
  float movementTimeLeft() const { return movementTimeLeft_; }
  float shift() const { return shift_; }

 protected:
  // Takes its shift, its image and rect, and a random place.
  void Start() override;
  void Update() override;

 private:
  engine::Random& Draws() const;

  engine::PlayState<engine::Ref<engine::Image>> image_;
  engine::PlayState<engine::Ref<engine::RectTransform>> rectTransform_;
  engine::PlayState<float> movementTimeLeft_;
  engine::PlayState<engine::Vec2> movementDirection_;
  engine::PlayState<float> movementSpeed_;
  engine::PlayState<float> shift_;
};
