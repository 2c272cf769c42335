/*
 * Watches the connection and puts up a dialog when it is lost, for games set to require it.
 * StartChecking runs a polling routine that ends by showing the dialog, while EnableDialog shows
 * it directly. Both store the caller's action in the same field, so the latest one given is what
 * the confirm button runs.
 */
#include "services/prompts/NetworkChecking.h"

#include "engine/core/GameObject.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/helpers/ToolUtils.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/Popup.h"
#include "services/config/GameConfig.h"

void NetworkChecking::Start() {
  if (AnimatedButton* ok = btnOk.get())
    ok->onClick().AddListener([self = ref<NetworkChecking>()] {
      if (NetworkChecking* checking = self.get()) checking->OnClickCloseDialog();
    });
}

void NetworkChecking::StartChecking(std::function<void()> callbackCloseDialog) {
  if (!GameConfig::Instance().ForceOnline) return;
  // Replaced before the handle test, so a call during a running watch still changes the action.
  callbackConfirm_ = std::move(callbackCloseDialog);
  if (checkingCoroutine_.valid()) return;
  checkingCoroutine_ = StartRoutine(Watch());
}

engine::Routine NetworkChecking::Watch() {
  while (ToolUtils::IsInternetAvailable()) co_await engine::WaitSeconds{checkNetworkInterval};
  if (AudioManager* audio = AudioManager::Instance()) audio->Pause();
  if (engine::GameObject* container = goContainer.get()) container->SetActive(true);
}

void NetworkChecking::StopChecking() {
  if (checkingCoroutine_.valid()) {
    StopRoutine(checkingCoroutine_);
    // Clearing the handle is what lets the next StartChecking begin a new watch, as it returns
    // early while one is held.
    checkingCoroutine_ = {};
  }
  if (engine::GameObject* container = goContainer.get()) container->SetActive(false);
}

void NetworkChecking::EnableDialog(std::function<void()> callbackCloseDialog) {
  callbackConfirm_ = std::move(callbackCloseDialog);
  if (engine::GameObject* container = goContainer.get()) container->SetActive(true);
}

void NetworkChecking::OnClickCloseDialog() {
  std::function<void()> action = callbackConfirm_;  // the action may replace itself
  if (action) action();
  if (Popup* p = popup.get()) {
    p->_Close();
  } else if (engine::GameObject* container = goContainer.get()) {
    container->SetActive(false);
  }
}
