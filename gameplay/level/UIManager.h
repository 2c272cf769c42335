#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;
class UILobby;
class UIGamePlay;
class UIRevive;
class UIEndGame;
class UITotorial;

// The main scene's holder of its panels, through which the gameplay components reach one another. All
// references are set in the scene; it has no behaviour.
class UIManager : public engine::Component {
  ENGINE_COMPONENT(UIManager)

 public:
  engine::Ref<GameManager> gameManager;
  engine::Ref<UILobby> uiLobby;
  engine::Ref<UIGamePlay> uiGamePlay;
  engine::Ref<UIRevive> uiRevive;
  engine::Ref<UIEndGame> uiEndGame;
  engine::Ref<UITotorial> uITotorial;
};
