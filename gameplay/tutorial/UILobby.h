#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AnimatedButton;

// An empty panel held by the scene's panel holder; it has no behaviour.
class UILobby : public engine::Component {
  ENGINE_COMPONENT(UILobby)

 public:
  engine::Ref<AnimatedButton> startGame;
};
