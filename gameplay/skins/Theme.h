#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

// The board's background. The engine draws UI over the world, so the background is a world sprite
// drawn behind the pieces rather than a UI image.
class Theme : public engine::Component {
  ENGINE_COMPONENT(Theme)

 public:
  engine::Ref<engine::SpriteRenderer> SkinObs;

  // Shows the equipped "Map" skin (nothing when the library lacks it). Called at every stage spawn and
  // when the store equips a board theme.
  void SetSkin();
  // Sizes the background to cover exactly the cells of a board of width x height, centred on this
  // object, so the board stands apart from the dots around it.
  void Cover(int width, int height);
};
