#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;

// A placeholder camera component of the main scene: it keeps a reference to the scene root and does
// nothing with it.
class CameraManager : public engine::Component {
  ENGINE_COMPONENT(CameraManager)

 public:
  engine::Ref<GameManager> gameManager;  // configured; read by nothing
};
