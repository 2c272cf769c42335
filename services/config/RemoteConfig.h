#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/config/ConfigValue.h"

namespace sdk {
class RemoteConfigClient;
enum class RemoteConfigTask;
}

// The holder of the remote settings, created on first use and kept for the process. Its creation fills
// configData with the built-in defaults and starts the analytics back end's dependency check; the
// check's success step hands the defaults to the remote-config client (at the services settings'
// address), starts the cloud level read, and, once the defaults are in, the one fetch of the run with a
// one-hour cache. An activated fetch overwrites configData and copies it into the ads settings and
// GameConfig. Every step runs on the main thread, results in later frames. Main thread only.
class RemoteConfig {
 public:
  static constexpr const char* IS_FIRST_OPEN_TIME = "IS_FIRST_OPEN_TIME";
  static constexpr const char* IS_FETCH_CONFIG_SUCCESS = "IS_FETCH_CONFIG_SUCCESS";
  static constexpr int64_t kCacheExpirationSeconds = 3600;

  RemoteConfig(const RemoteConfig&) = delete;
  RemoteConfig& operator=(const RemoteConfig&) = delete;
  virtual ~RemoteConfig();

  // The holder, created on the first call (which starts the back end's check).
  static RemoteConfig& GetInstance();
  // Forgets the holder and its client (results still to come are dropped), as a new process would.
  // Called before the engine whose queue the client uses goes away.
  static void ResetProcessState();

  // The eleven remote keys with their built-in defaults, in the order they are built and copied.
  static std::vector<std::pair<std::string, ConfigValue>> Defaults();

  // Every remote key with its current value: the defaults, then the activated remote values.
  ConfigData configData;

  // True once the first fetch attempt has completed, whatever its outcome.
  bool IsFetched() const { return isFetched_; }
  // Tests of the loading screen set it directly.
  void SetFetched(bool fetched) { isFetched_ = fetched; }

  // The remote-config client, made by the success step; null before it.
  sdk::RemoteConfigClient* client() { return client_.get(); }

 protected:
  RemoteConfig();
  // Called by the constructor: IsFetched false, the defaults, then the back end's check.
  virtual void Init();

 private:
  void OnBackEndReady();
  void Fetch();
  void OnFetched(sdk::RemoteConfigTask outcome);
  void OnActivated();
  void CopyRemoteValues();

  bool isFetched_ = false;
  std::unique_ptr<sdk::RemoteConfigClient> client_;
};
