/*
 * Both static calls end in Show on the live instance, which fills the holder and restarts the wait
 * that hides it.
 */
#include "foundation/widgets/ToastUIScript.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "foundation/helpers/ToolUtils.h"

void ToastUIScript::Initial() {
  if (engine::GameObject* holder = goHolder.get()) holder->SetActive(false);
}

void ToastUIScript::ShowToast(const std::string& sToast) {
  if (ToastUIScript* toast = Instance()) toast->Show(sToast);
}

void ToastUIScript::ShowToast(const std::string& sToast, float timeDelay) {
  ToastUIScript* toast = Instance();
  if (!toast) return;
  // The caller's string may be gone when the delay ends, so the routine keeps a copy.
  std::string message = sToast;
  toast->StartRoutine(ToolUtils::IEWait([message] { ShowToast(message); }, timeDelay));
}

void ToastUIScript::Show(const std::string& sToast) {
  engine::GameObject* holder = goHolder.get();
  if (holder) holder->SetActive(false);
  if (engine::Text* text = txtContent.get()) text->SetText(sToast);
  if (holder) holder->SetActive(true);
  // Otherwise the earlier wait would hide this toast too: with toasts at 0 s and 1 s, the second
  // would vanish at 1.5 s, not 2.5 s.
  StopRoutine(hideRoutine_);
  hideRoutine_ = StartRoutine(HideLater());
}

engine::Routine ToastUIScript::HideLater() {
  co_await engine::WaitRealSeconds{kShowSeconds};
  if (engine::GameObject* holder = goHolder.get()) holder->SetActive(false);
}
