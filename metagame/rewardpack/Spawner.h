#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

// A staggered copier of the reward screens. Each activation replaces its copies: it destroys the last
// ones, waits a frame, hides the template and then makes spawnCount copies of it under its parent,
// one every spawnDelay seconds of game time, each put at the template's place in the child order (so
// each new copy comes before the earlier ones).
class Spawner : public engine::Component {
  ENGINE_COMPONENT(Spawner)

 public:
  engine::Ref<engine::GameObject> spawnPrototype;  // the template
  float spawnDelay = 0;                            // seconds of game time between copies
  int spawnCount = 0;

  const std::vector<engine::Ref<engine::GameObject>>& spawnedObjects() const { return spawned_; }

 protected:
  void OnEnable() override;

 private:
  engine::Routine Spawn();

  engine::PlayState<std::vector<engine::Ref<engine::GameObject>>> spawned_;
};
