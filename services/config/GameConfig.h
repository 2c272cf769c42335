#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "services/config/ConfigValue.h"

// How the update prompt treats a newer published version.
enum class UPDATE_MODE : int32_t { Disable = 0, SoftUpdate = 1, ForceUpdate = 2 };

// The four game-level settings of the remote configuration, created empty on first use and kept for
// the process. Main thread only.
class GameConfig {
 public:
  static GameConfig& Instance();
  // Forgets the instance, as a new process would (tests).
  static void ResetProcessState();

  std::optional<std::string> NewVersion;  // the newest published version; none until first filled
  UPDATE_MODE UpdateMode = UPDATE_MODE::Disable;
  bool ForceOnline = false;
  std::optional<std::string> DbVersion;  // the level-data version of the cloud path; none until filled

  // Copies "new_version" (text), "update_mode" (1 SoftUpdate, 2 ForceUpdate, any other value Disable),
  // "force_online" (bool) and "db_version" (text) out of configData; a key that is missing or of
  // another type leaves its setting as it was.
  void UpdateConfigData(const ConfigData& configData);
  // The same from the remote-config holder's current values.
  void UpdateConfigData();

  // The update mode of a remote value.
  static UPDATE_MODE ModeOf(int64_t value);
};
