#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace OstrevStudio::Scripts::Entities {
class Player;
}
namespace OstrevStudio::Scripts::Manager {
class LevelController;
}
class EffectManager;
class UIManager;

// The main scene's root. When its scene starts (first frame) it starts the music, applies the
// tutorial flag to the overlay, spawns the first stage and binds the HUD's reset button and stage-pass
// actions to the level controller. It lives and dies with the main scene; nothing is unbound.
class GameManager : public engine::Component {
  ENGINE_COMPONENT(GameManager)

 public:
  engine::Ref<UIManager> uiManager;
  engine::Ref<OstrevStudio::Scripts::Entities::Player> player;  // unused
  engine::Ref<EffectManager> effectManager;                     // unused
  engine::Ref<engine::Button> syncBtn;                          // uploads the player's progress
  engine::Ref<engine::GameObject> inGameUI;                     // the HUD part hidden in the tutorial
  engine::Ref<engine::GameObject> tutorial;                     // the tutorial overlay
  engine::Ref<engine::Text> tutorialText;
  engine::Ref<engine::GameObject> disableTop;  // shown while the tutorial runs
  engine::Ref<OstrevStudio::Scripts::Manager::LevelController> levelController;
  bool isPlayGame = false;  // unused

  // Applies the stored tutorial flag t: the overlay, its text and disableTop shown when t, the HUD
  // part inGameUI when not. Called when the scene starts and at every stage spawn.
  void CheckTut();

 protected:
  // Binds the sync button.
  void Awake() override;
  void Start() override;
};
