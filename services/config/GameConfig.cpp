/*
 * Holds one process-wide set of game settings, which RemoteConfig fills after an activated fetch
 * and FirebaseCustom refreshes before it reads the version.
 */
#include "services/config/GameConfig.h"

#include "services/config/RemoteConfig.h"

namespace {
std::unique_ptr<GameConfig>& Held() {
  static std::unique_ptr<GameConfig> instance;
  return instance;
}
}  // namespace

GameConfig& GameConfig::Instance() {
  if (!Held()) Held() = std::make_unique<GameConfig>();
  return *Held();
}

// References taken from Instance earlier dangle after this; the next Instance call builds a new
// object.
void GameConfig::ResetProcessState() { Held().reset(); }

UPDATE_MODE GameConfig::ModeOf(int64_t value) {
  if (value == 1) return UPDATE_MODE::SoftUpdate;
  if (value == 2) return UPDATE_MODE::ForceUpdate;
  return UPDATE_MODE::Disable;
}

void GameConfig::UpdateConfigData(const ConfigData& configData) {
  auto find = [&](const char* key) -> const ConfigValue* {
    auto it = configData.find(key);
    return it == configData.end() ? nullptr : &it->second;
  };
  // A missing key gives a null v and another type a null AsText, so the value is dereferenced only
  // on a match.
  if (const ConfigValue* v = find("new_version"); v && v->AsText()) NewVersion = *v->AsText();
  if (const ConfigValue* v = find("update_mode"); v && v->AsLong()) UpdateMode = ModeOf(*v->AsLong());
  if (const ConfigValue* v = find("force_online"); v && v->AsBool()) ForceOnline = *v->AsBool();
  if (const ConfigValue* v = find("db_version"); v && v->AsText()) DbVersion = *v->AsText();
}

void GameConfig::UpdateConfigData() { UpdateConfigData(RemoteConfig::GetInstance().configData); }
