#pragma once
#include <functional>

#include "engine/core/PlayState.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/helpers/Singleton.h"

namespace engine {
class GameObject;
}
class AnimatedButton;
class Popup;

// The no-connection dialog for play that must stay online. With GameConfig's ForceOnline on,
// StartChecking polls ToolUtils::IsInternetAvailable every checkNetworkInterval seconds of game time;
// the first time the network is unreachable it pauses the music, shows the dialog and ends its watch
// (the handle stays held until StopChecking). The confirm button runs the caller's action, then
// closes the dialog; it restarts neither the watch nor the music. The first instance is Instance() and
// survives scene loads; a later copy destroys its object. Main thread only.
class NetworkChecking : public Singleton<NetworkChecking> {
  ENGINE_COMPONENT(NetworkChecking)

 public:
  // --- set in the scene
  engine::Ref<engine::GameObject> goContainer;  // the dialog root
  engine::Ref<Popup> popup;                     // closes the dialog
  engine::Ref<AnimatedButton> btnOk;
  float checkNetworkInterval = 1.0f;

  // Nothing when ForceOnline is off (the action is not kept). Else keeps the action and starts the
  // watch unless a handle is held.
  void StartChecking(std::function<void()> callbackCloseDialog);
  // Stops and drops the watch, hides the dialog.
  void StopChecking();
  // Keeps the action and shows the dialog, leaving the watch alone.
  void EnableDialog(std::function<void()> callbackCloseDialog);
  // Runs the kept action, then closes the dialog through its popup.
  void OnClickCloseDialog();

  bool watching() const { return checkingCoroutine_.valid(); }

 protected:
  // Binds btnOk.
  void Start() override;

 private:
  engine::Routine Watch();

  engine::PlayState<std::function<void()>> callbackConfirm_;
  engine::PlayState<engine::RoutineHandle> checkingCoroutine_;
};
