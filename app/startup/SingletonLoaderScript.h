#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Creates the persistent managers of the start-up scene: when it is created it instantiates each
// template of its list, in list order, at the scene's root; each manager then runs its own creation
// step and keeps itself alive across scene loads. Main thread only.
class SingletonLoaderScript : public engine::Component {
  ENGINE_COMPONENT(SingletonLoaderScript)

 public:
  // Set in the scene: the manager templates (engine templates, see Engine::CreateTemplate).
  std::vector<engine::Ref<engine::GameObject>> templates;

 protected:
  void Awake() override;
};
