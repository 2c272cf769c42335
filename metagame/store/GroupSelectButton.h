#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AnimatedButton;

// The store's tab highlight: the selected one of five tab buttons shows the Select image, the others
// normal. Which tabs they are is the scene's choice; the tabs' content is driven by the store's own
// listeners on the same buttons. Main thread only.
class GroupSelectButton : public engine::Component {
  ENGINE_COMPONENT(GroupSelectButton)

 public:
  static constexpr int kButtons = 5;

  // --- set in the scene
  std::array<engine::Ref<AnimatedButton>, kButtons> buttons;
  std::string normal;  // sprite of a tab not selected
  std::string Select;  // sprite of the selected tab
  // --- kept
  engine::Ref<AnimatedButton> curBtn;  // buttons[0] after creation

  // Plays the click sound and moves the highlight to buttons[i].
  void select(int i);
  // Moves the highlight to buttons[4] without the sound.
  void SetIndex();

 protected:
  // curBtn = buttons[0]; binds each button to select(i). No image changes.
  void Awake() override;

 private:
  void Highlight(int i);
};
