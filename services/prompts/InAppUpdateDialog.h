#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Ref.h"
#include "foundation/helpers/Singleton.h"
#include "services/config/GameConfig.h"

namespace engine {
class GameObject;
}
class AnimatedButton;
class Popup;

// The update prompt, a persistent manager of the start-up scene. 1.5 s of game time after it is
// created it compares GameConfig's NewVersion with the application's version once, with the settings
// held at that moment, and opens its dialog when the remote version is newer and UpdateMode is not
// Disable: with a cancel button for SoftUpdate, without one (and staying open) for ForceUpdate. The
// first instance is Instance() and survives scene loads; a later copy destroys its object. Main thread.
class InAppUpdateDialog : public Singleton<InAppUpdateDialog> {
  ENGINE_COMPONENT(InAppUpdateDialog)

 public:
  static constexpr float kCheckDelaySeconds = 1.5f;

  // --- set in the scene
  engine::Ref<engine::GameObject> goContainer;  // the dialog root
  engine::Ref<Popup> popup;                     // closes the dialog
  engine::Ref<AnimatedButton> btnUpdate;
  engine::Ref<AnimatedButton> btnCancel;  // hidden for ForceUpdate
  std::string appVersion = engine::Application::version();  // the version this build compares against

  // --- of the last check
  UPDATE_MODE updateMode = UPDATE_MODE::Disable;
  std::string sNewVersion;
  std::string sCurrentVersion;

  // Stores both and appVersion, logs "ostlog isShowUpdateDialog <True|False> || sNewVersion <v> ||
  // updateMode <mode>" and opens the dialog when the mode is not Disable and the remote version is newer.
  // Disable compares nothing. A version with a part that does not read as a number stops the check
  // before the result line: only the failure is logged and nothing opens.
  void ShowInAppUpdateDialog(const std::string& sNewVersion, UPDATE_MODE updateMode);
  // The version rule on the fields of the last check; none, with the failure logged, when a version
  // has a part that does not read as a number.
  std::optional<bool> HasNewerVersion() const;
  // Shows the cancel button unless ForceUpdate, shows the dialog and reports its show event.
  void ActiveDialog();
  // Closes the dialog through its popup (bound to nothing in code).
  void CloseDialog();
  // Opens the store page "market://details?id=<package>" (bound to nothing in code).
  static void UpdateInStore();

  // Whether remote is newer than current: parts split at "." (empty parts dropped) compare as numbers,
  // first difference wins; with every shared part equal, the remote is newer only when it goes on with
  // a part that is not zero (1.2.1 against 1.2; not 1.2.0 against 1.2, nor 1.2 against 1.2.1). An empty
  // remote is not newer. A part that is not a decimal number of 32 bits gives none, error saying which.
  static std::optional<bool> IsNewer(const std::string& remote, const std::string& current, std::string& error);
  // The parts of a version; none when one is not a decimal 32-bit number.
  static std::optional<std::vector<int32_t>> ParseVersion(const std::string& version);
  static const char* ModeName(UPDATE_MODE mode);

 protected:
  // Binds the two buttons and schedules the check.
  void Initial() override;

 private:
  void Cancel();
  void OnClickUpdate();
};
