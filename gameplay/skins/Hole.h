#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

// The look of a hole on the board (the hole template carries it).
class Hole : public engine::Component {
  ENGINE_COMPONENT(Hole)

 public:
  engine::Ref<engine::SpriteRenderer> SkinObs;
  // Bool parameters "Roll" (the rolling skins) and "Zoom" (the pulsing one).
  engine::Ref<engine::Animator> animator;

  // Shows the equipped "Hole" skin (nothing when the library lacks it) and sets the animator's bools by
  // the skin's name. Called at every spawn and when the store equips a hole skin.
  void SetSkin();
};
