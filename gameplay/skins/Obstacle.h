#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

// The look of an obstacle on the board (the obstacle template carries it).
class Obstacle : public engine::Component {
  ENGINE_COMPONENT(Obstacle)

 public:
  engine::Ref<engine::SpriteRenderer> SkinObs;

  // Shows the equipped "Obstacle" skin (nothing when the library lacks it). Called at every spawn and
  // when the store equips an obstacle skin.
  void SetSkin();
};
