#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vec2.h"
#include "engine/routine/Routine.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class GameObject;
class Random;
}  // namespace engine

// A rising smoke emitter of the reward screens. Each activation replaces its puffs: smokeParticlesCount
// copies of the hidden template, under the template's parent, each rising again and again from near the
// template's own position, behind its siblings, sized by sizeOverRatio and coloured by colorOverRatio
// over its rise.
class Smoke : public engine::Component {
  ENGINE_COMPONENT(Smoke)

 public:
  int smokeParticlesCount = 5;
  engine::Ref<engine::GameObject> smokePrototype;  // the puff template, carrying an image
  float minHeight = 0, maxHeight = 0;              // rise of one puff
  float minSize = 0, maxSize = 0;
  float minSpeed = 1, maxSpeed = 1;  // ratio per second
  float spawnShift = 0;              // radius of the random start about the template's place
  engine::Gradient colorOverRatio;
  engine::AnimationCurve sizeOverRatio = engine::AnimationCurve::Linear(0, 1, 1, 1);
  engine::Random* random = nullptr;  // null draws from Random::Shared(); the caller keeps it alive

  const std::vector<engine::Ref<engine::GameObject>>& createdSmokeParticles() const { return created_; }

 protected:
  // Destroys the puffs of the last activation, hides the template and makes the new puffs.
  void OnEnable() override;

 private:
  engine::Routine Puff(engine::Ref<engine::GameObject> copy);
  engine::Random& Draws() const;

  engine::PlayState<std::vector<engine::Ref<engine::GameObject>>> created_;
};
