/*
 * Asks the player for a rating, first through the platform's review and on later occasions through
 * the game's own dialog. ShowRateDialog picks between them from stored preferences, and the
 * dialog's buttons write the flag that silences later prompts. The platform's answer comes back by
 * object and method name through OnNativeMessage and changes no state.
 */
#include "services/prompts/RateMeDialog.h"

#include <optional>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/GeneralGameEventTracker.h"
#include "foundation/clock/UnixStamp.h"
#include "foundation/helpers/PlayerPrefX.h"
#include "foundation/helpers/ToolUtils.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/Popup.h"
#include "sdk/bridge/NativeBridge.h"

std::string RateMeDialog::Question() { return "Love to playing " + engine::Application::productName() + "?"; }

void RateMeDialog::Initial() {
  if (engine::Text* text = txtContent.get()) text->SetText(Question());
  engine::Ref<RateMeDialog> self = ref<RateMeDialog>();
  auto bind = [&self](const engine::Ref<AnimatedButton>& button, void (RateMeDialog::*handler)()) {
    if (AnimatedButton* b = button.get())
      b->onClick().AddListener([self, handler] {
        if (RateMeDialog* dialog = self.get()) (dialog->*handler)();
      });
  };
  bind(btnNotNow, &RateMeDialog::CloseRateDialog);
  bind(btnNever, &RateMeDialog::Never);
  bind(btnRate, &RateMeDialog::Rate);
}

void RateMeDialog::ShowRateDialog() {
  if (PlayerPrefX::GetBool(IS_NEVER_SHOW_RATE, false)) return;
  const int64_t now = ToolUtils::GetCurrentUnixTimestampSeconds();
  // Both ends lie within the readable range, so the difference cannot overflow.
  const int64_t last = UnixStamp::Read(LAST_TIME_SHOW_RATE).value_or(0);
  // With no stored time last is 0, so a first prompt passes under a normal clock. Exactly 259200
  // seconds after the last prompt still returns; 259201 goes on.
  if (now - last <= ratePeriod) return;

  if (PlayerPrefX::GetBool(IS_SHOWED_NATIVE_RATE, false)) {
    if (engine::GameObject* dialog = goContainer.get()) dialog->SetActive(true);
    engine::Log::Info("ostlog RateMeDialog Show Rate Me Dialog");
  } else {
    // Set before the request and whatever its outcome, so the next prompt uses the game's own
    // dialog.
    PlayerPrefX::SetBool(IS_SHOWED_NATIVE_RATE, true);
    RateMeDialog* live = Instance();
    // The answer is addressed to an object by name, so the registered instance's object is
    // preferred over this one.
    const std::string receiver = (live ? live : this)->gameObject()->name();
    sdk::NativeBridge::CallStatic(kReviewClass, kReviewMethod, {receiver, kReviewCallback});
    engine::Log::Info("ostlog RateMeDialog Call Native Review");
  }
  // Both branches reach this line, so the waiting period runs from either kind of prompt; the
  // early returns leave the stored time alone.
  PlayerPrefX::SetLong(LAST_TIME_SHOW_RATE, now);
}

void RateMeDialog::RateMeInStore() {
  OstrevEventTracker::GeneralGameEventTracker::LogRateMeClick();
  engine::Application::OpenURL("market://details?id=" + engine::Application::identifier());
}

void RateMeDialog::CloseRateDialog() {
  if (Popup* p = popup.get()) {
    p->_Close();
  } else if (engine::GameObject* dialog = goContainer.get()) {
    dialog->SetActive(false);
  }
}

void RateMeDialog::OnAndroidRatingDialogCallback(const std::string& /*userAction*/) {
  engine::Log::Info("ostlog OnAndroidRatingDialogCallback");
}

void RateMeDialog::OnNativeMessage(const std::string& methodName, const std::string& argument) {
  // Messages with another method name are ignored.
  if (methodName == kReviewCallback) OnAndroidRatingDialogCallback(argument);
}

void RateMeDialog::Never() {
  PlayerPrefX::SetBool(IS_NEVER_SHOW_RATE, true);
  CloseRateDialog();
}

void RateMeDialog::Rate() {
  RateMeInStore();  // reports the click, then opens the store page
  // Rating and declining share this key, so ShowRateDialog cannot tell them apart and stays quiet
  // after either.
  PlayerPrefX::SetBool(IS_NEVER_SHOW_RATE, true);
  CloseRateDialog();
}
