#include "services/config/RemoteConfig.h"

#include "foundation/analytics/FirebaseManager.h"

RemoteConfig::RemoteConfig() {
  // The success step (defaults, fetch, cloud level read) comes with the remote settings; until then an
  // empty one lets the back end become ready, so events flow.
  FirebaseManager::Instance().CheckAndFixDependenciesAsync([] {}, nullptr);
}

RemoteConfig& RemoteConfig::GetInstance() {
  static RemoteConfig instance;
  return instance;
}
