#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AnimatedButton;
class UIManager;

// The tutorial's level-won dialog, shown instead of the end-of-level screen while the tutorial runs.
// Its next button closes it, ends the tutorial once the third level has been won (the stored level
// index is then past 2), and raises onNextLevel. Main thread only.
class UITotorial : public engine::Component {
  ENGINE_COMPONENT(UITotorial)

 public:
  // --- set in the scene
  engine::Ref<UIManager> uiManager;  // not used
  engine::Ref<engine::GameObject> dialogWin;
  engine::Ref<AnimatedButton> nextButton;  // bound to the next handler at creation
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> price;
  // The level controller subscribes NextLevel; listeners may respawn the board. Not copied.
  engine::PlayState<engine::UiEvent<>> onNextLevel;
  engine::Ref<engine::GameObject> textTop;  // the tutorial's top text, hidden while the dialog is open

  // Shows the dialog for level number lv (1-based) and the level's coin total; hides textTop.
  void Win(int lv, int coin);

 protected:
  void Awake() override;

 private:
  // Shows textTop, hides the dialog, ends the tutorial after the third level, raises onNextLevel.
  void Next();
};
