#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/Popup.h"
#include "gameplay/input/SwipeDetector.h"

namespace level_test {

// Stands in for a meta-game screen the HUD opens (store, daily tasks, puzzle collection, settings,
// reward calendar): a panel with the screen's name and a back button. The HUD shows it and clears the
// swipe switch; the back button hides it (and `alsoHide`, such as the settings' background) and sets
// the swipe switch again, as the real screens do when they close.
class ScreenPlaceholder : public engine::Component {
  ENGINE_COMPONENT(ScreenPlaceholder)

 public:
  std::string screenName;
  engine::Ref<engine::Text> title;           // shows screenName
  engine::Ref<AnimatedButton> backButton;    // bound to Close at creation
  engine::Ref<engine::GameObject> alsoHide;  // hidden with the panel, may be none

  // Hides the panel (through its Popup when it has one) and alsoHide, and lets swipes move the ball
  // again.
  void Close() {
    if (engine::GameObject* extra = alsoHide.get()) extra->SetActive(false);
    Popup* popup = gameObject()->GetComponent<Popup>();
    if (popup && popup->objectWillDisable)
      popup->_Close();
    else
      gameObject()->SetActive(false);
    OstrevStudio::Scripts::SwipeDetector::isSwipe = true;
  }

 protected:
  void Awake() override {
    if (engine::Text* text = title.get()) text->SetText(screenName);
    if (AnimatedButton* back = backButton.get()) {
      engine::Ref<ScreenPlaceholder> self = ref<ScreenPlaceholder>();
      back->onClick().AddListener([self] {
        if (ScreenPlaceholder* panel = self.get()) panel->Close();
      });
    }
  }
};

}  // namespace level_test
