#include "services/config/RemoteConfig.h"

RemoteConfig& RemoteConfig::GetInstance() {
  static RemoteConfig instance;
  return instance;
}
