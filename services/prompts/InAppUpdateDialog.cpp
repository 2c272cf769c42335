/*
 * Decides whether a newer version is on offer and runs the dialog that sends the player to the
 * store. A delayed check passes the configured version and mode to ShowInAppUpdateDialog, which
 * stores them in fields; the comparison, the dialog's layout and the reported events all work from
 * those fields. Versions are split into numeric parts and compared part by part, and one that
 * cannot be read ends the check without a dialog. The button handlers use the same stored mode to
 * decide what to report and whether to close.
 */
#include "services/prompts/InAppUpdateDialog.h"

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/analytics/GeneralGameEventTracker.h"
#include "foundation/helpers/ToolUtils.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/Popup.h"

using OstrevEventTracker::GeneralGameEventTracker;

const char* InAppUpdateDialog::ModeName(UPDATE_MODE mode) {
  switch (mode) {
    case UPDATE_MODE::SoftUpdate:
      return "SoftUpdate";
    case UPDATE_MODE::ForceUpdate:
      return "ForceUpdate";
    case UPDATE_MODE::Disable:
      break;
  }
  return "Disable";
}

// Turns "1.02.0" into 1, 2, 0 and "1..3" into 1, 3, while "1.2b" or "-1" gives none. An empty text
// gives an empty list, which is a valid result and not a failure.
std::optional<std::vector<int32_t>> InAppUpdateDialog::ParseVersion(const std::string& version) {
  std::vector<int32_t> parts;
  size_t start = 0;
  // The bound includes size() so that an empty text or a trailing dot yields one last empty part,
  // which is skipped; after the final part start is size() + 1 and the loop ends.
  while (start <= version.size()) {
    size_t end = version.find('.', start);
    if (end == std::string::npos) end = version.size();
    std::string part = version.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    if (part.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    // For a part of zeros only the search returns npos, so the cap at size() - 1 leaves one digit:
    // "000" becomes "0".
    part.erase(0, std::min(part.find_first_not_of('0'), part.size() - 1));  // "007" is 7
    // The largest 32-bit value, 2147483647, has ten digits. Longer parts are refused before the
    // conversion, so strtoll cannot overflow, and the range test below catches ten-digit values
    // such as 3000000000.
    if (part.size() > 10) return std::nullopt;
    const long long value = std::strtoll(part.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    parts.push_back(static_cast<int32_t>(value));
  }
  return parts;
}

std::optional<bool> InAppUpdateDialog::IsNewer(const std::string& remote, const std::string& current,
                                               std::string& error) {
  // This comes before any parsing, so with no remote version even an unreadable current one gives
  // false and not an error.
  if (remote.empty()) return false;
  std::optional<std::vector<int32_t>> r = ParseVersion(remote);
  std::optional<std::vector<int32_t>> c = ParseVersion(current);
  if (!r || !c) {
    // When both versions are unreadable, the message names the remote one.
    error = "\"" + (r ? current : remote) + "\" is not a version of decimal 32-bit parts";
    return std::nullopt;
  }
  const size_t shared = std::min(r->size(), c->size());
  for (size_t i = 0; i < shared; ++i) {
    // Parts compare as numbers, not text: 1.10 against 1.9 is equal at 1, then 10 > 9 makes the
    // remote newer. Against 2.0, the remote 1.10 is settled as older at the first part.
    if ((*r)[i] > (*c)[i]) return true;
    if ((*r)[i] < (*c)[i]) return false;
  }
  // Equal so far: a remote that goes on with a non-zero part was published after this one.
  for (size_t i = shared; i < r->size(); ++i)
    if ((*r)[i] != 0) return true;
  return false;
}

void InAppUpdateDialog::Initial() {
  engine::Ref<InAppUpdateDialog> self = ref<InAppUpdateDialog>();
  // Skips a button that is not set. The listener holds a Ref and not a raw pointer, so a click
  // after this component is gone does nothing.
  auto bind = [&self](const engine::Ref<AnimatedButton>& button, void (InAppUpdateDialog::*handler)()) {
    if (AnimatedButton* b = button.get())
      b->onClick().AddListener([self, handler] {
        if (InAppUpdateDialog* dialog = self.get()) (dialog->*handler)();
      });
  };
  bind(btnCancel, &InAppUpdateDialog::Cancel);
  bind(btnUpdate, &InAppUpdateDialog::OnClickUpdate);
  ToolUtils::DelayFunction(
      this,
      [self] {
        InAppUpdateDialog* dialog = self.get();
        if (!dialog) return;
        const GameConfig& config = GameConfig::Instance();
        // An absent NewVersion becomes an empty text, which IsNewer treats as not newer, so no
        // dialog opens.
        dialog->ShowInAppUpdateDialog(config.NewVersion.value_or(""), config.UpdateMode);
      },
      kCheckDelaySeconds);
}

std::optional<bool> InAppUpdateDialog::HasNewerVersion() const {
  std::string error;
  std::optional<bool> newer = IsNewer(sNewVersion, sCurrentVersion, error);
  if (!newer) engine::Log::Info("ostlog InAppUpdateDialog check stopped: " + error);
  return newer;
}

void InAppUpdateDialog::ShowInAppUpdateDialog(const std::string& newVersion, UPDATE_MODE mode) {
  // The fields are filled before the mode is tested because HasNewerVersion reads them and the
  // dialog's events report them later.
  sNewVersion = newVersion;
  updateMode = mode;
  sCurrentVersion = appVersion;
  bool show = false;
  if (mode != UPDATE_MODE::Disable) {
    const std::optional<bool> newer = HasNewerVersion();
    if (!newer) return;  // a version that does not read ends the check: no dialog, no result line
    show = *newer;
  }
  engine::Log::Info(std::string("ostlog isShowUpdateDialog ") + (show ? "True" : "False") + " || sNewVersion " +
                    sNewVersion + " || updateMode " + ModeName(mode));
  if (show) ActiveDialog();
}

void InAppUpdateDialog::ActiveDialog() {
  // The button is set both ways on each opening, so a soft prompt after a forced one gets its
  // cancel button back.
  if (AnimatedButton* cancel = btnCancel.get())
    cancel->gameObject()->SetActive(updateMode != UPDATE_MODE::ForceUpdate);
  if (engine::GameObject* container = goContainer.get()) container->SetActive(true);
  if (updateMode == UPDATE_MODE::ForceUpdate)
    GeneralGameEventTracker::LogDialogForceUpdateShow(sCurrentVersion, sNewVersion);
  else if (updateMode == UPDATE_MODE::SoftUpdate)
    GeneralGameEventTracker::LogDialogSoftUpdateShow(sCurrentVersion, sNewVersion);
}

void InAppUpdateDialog::CloseDialog() {
  if (Popup* p = popup.get()) {
    p->_Close();
  } else if (engine::GameObject* container = goContainer.get()) {
    container->SetActive(false);
  }
}

void InAppUpdateDialog::UpdateInStore() {
  // The market scheme is handled by the store app on Android, which finds the page by package
  // name.
  engine::Application::OpenURL("market://details?id=" + engine::Application::identifier());
}

void InAppUpdateDialog::Cancel() {
  CloseDialog();
  // Reports the soft event without testing the mode, relying on ActiveDialog hiding this button
  // for ForceUpdate.
  GeneralGameEventTracker::LogDialogSoftUpdateCancel(sCurrentVersion, sNewVersion);
}

void InAppUpdateDialog::OnClickUpdate() {
  UpdateInStore();
  if (updateMode == UPDATE_MODE::ForceUpdate) {
    GeneralGameEventTracker::LogDialogForceUpdateClick(sCurrentVersion, sNewVersion);
    return;  // the forced dialog stays open
  }
  CloseDialog();
  GeneralGameEventTracker::LogDialogSoftUpdateClick(sCurrentVersion, sNewVersion);
}
