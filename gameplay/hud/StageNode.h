#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// One marker of the stage bar: exactly one of its three looks is shown after any operation, and any
// operation may follow any other.
class StageNode : public engine::Component {
  ENGINE_COMPONENT(StageNode)

 public:
  engine::Ref<engine::GameObject> current;  // the stage being played
  engine::Ref<engine::GameObject> unCheck;  // a stage still ahead
  engine::Ref<engine::GameObject> finish;   // a stage passed

  // Ahead.
  void SetupNode();
  // Being played.
  void Current();
  // Passed.
  void Pass();

 private:
  void ShowOnly(const engine::Ref<engine::GameObject>& shown);
};
