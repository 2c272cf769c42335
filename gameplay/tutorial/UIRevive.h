#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UIManager;

// An empty panel held by the scene's panel holder; it has no behaviour.
class UIRevive : public engine::Component {
  ENGINE_COMPONENT(UIRevive)

 public:
  engine::Ref<UIManager> uiManager;
};
