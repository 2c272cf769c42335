/*
 * Connects the back button to Back at creation; button, lobby and badges are each checked for null
 * first, so a missing one only skips its own step.
 */
#include "metagame/screens/BaseScreen.h"

#include "engine/core/GameObject.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/input/SwipeDetector.h"
#include "metagame/badges/BadgeNoti.h"
#include "metagame/tasks/TaskScreen.h"

void BaseScreen::Awake() {
  if (AnimatedButton* back = backBtn.get()) {
    // The listener holds a reference, so a click after the screen is gone does nothing.
    engine::Ref<BaseScreen> self = ref<BaseScreen>();
    back->onClick().AddListener([self] {
      if (BaseScreen* screen = self.get()) screen->Back();
    });
  }
  // A virtual call, so a derived screen's override runs here.
  SetScreenName();
}

void BaseScreen::SetScreenName() {}

void BaseScreen::Back() {
  if (gameObject()->GetComponent<TaskScreen>())
    if (BadgeNoti* badges = BadgeNoti::Instance()) badges->BadgeTask();
  if (engine::GameObject* lobby = lobbyScreen.get()) lobby->SetActive(true);
  gameObject()->SetActive(false);
  OstrevStudio::Scripts::SwipeDetector::isSwipe = true;
}
