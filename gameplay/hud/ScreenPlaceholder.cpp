/*
 * Fills in the panel's title at creation and wires its back button to Close, which hides the panel
 * and turns swipes on again.
 */
#include "gameplay/hud/ScreenPlaceholder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/Popup.h"
#include "gameplay/input/SwipeDetector.h"

void ScreenPlaceholder::Awake() {
  if (engine::Text* text = title.get()) text->SetText(screenName);
  if (AnimatedButton* back = backButton.get()) {
    engine::Ref<ScreenPlaceholder> self = ref<ScreenPlaceholder>();
    back->onClick().AddListener([self] {
      if (ScreenPlaceholder* panel = self.get()) panel->Close();
    });
  }
}

void ScreenPlaceholder::Close() {
  if (engine::GameObject* extra = alsoHide.get()) extra->SetActive(false);
  Popup* popup = gameObject()->GetComponent<Popup>();
  // The popup closes the panel only when its objectWillDisable is set; otherwise the panel's own
  // object is switched off directly.
  if (popup && popup->objectWillDisable)
    popup->_Close();
  else
    gameObject()->SetActive(false);
  OstrevStudio::Scripts::SwipeDetector::isSwipe = true;
}
