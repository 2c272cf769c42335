/*
 * Shows and hides a waiting overlay whose close button appears only after a delay. Show schedules
 * the reveal and keeps its handle, which Close uses to cancel it. The callbacks reach the screen
 * through a Ref and do nothing when it gives null.
 */
#include "services/ads/WaitLoadingAdsScreen.h"

#include "engine/core/GameObject.h"
#include "foundation/helpers/ToolUtils.h"
#include "foundation/widgets/AnimatedButton.h"

void WaitLoadingAdsScreen::Awake() {
  if (AnimatedButton* button = btnClose.get())
    button->onClick().AddListener([self = ref<WaitLoadingAdsScreen>()] {
      if (WaitLoadingAdsScreen* screen = self.get()) screen->Close();
    });
}

void WaitLoadingAdsScreen::Show() {
  if (engine::GameObject* container = goContainer.get()) container->SetActive(true);
  if (AnimatedButton* button = btnClose.get()) button->gameObject()->SetActive(false);
  engine::Ref<WaitLoadingAdsScreen> self = ref<WaitLoadingAdsScreen>();
  revealHandle_ = ToolUtils::DelayFunction(
      this,
      [self] {
        WaitLoadingAdsScreen* screen = self.get();
        if (!screen) return;
        if (AnimatedButton* button = screen->btnClose.get()) button->gameObject()->SetActive(true);
        screen->revealHandle_ = {};
      },
      kRevealSeconds);
}

void WaitLoadingAdsScreen::Close() {
  if (engine::GameObject* container = goContainer.get()) container->SetActive(false);
  // Empty once the reveal has run, so there is nothing left to stop.
  if (revealHandle_.valid()) {
    StopRoutine(revealHandle_);
    revealHandle_ = {};
  }
}
