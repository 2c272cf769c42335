#pragma once
// A world for the online services' tests: a fresh process state (remote-config holder, game config,
// services settings, analytics back end writing to a temp data folder), an in-memory preference store,
// the cloud database client and the ads facade as the start-up scene makes them, and the local services
// server on a free port when asked. Frames are 0.01 s; StepUntil waits for worker results.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Preferences.h"
#include "foundation/support/TestAnalytics.h"
#include "gamedata/support/PlayerWorld.h"
#include "sdk/services/ServicesSettings.h"
#include "sdk/support/StepUntil.h"
#include "services/ads/AdsManager.h"
#include "services/config/GameConfig.h"
#include "services/config/RemoteConfig.h"
#include "services/database/FirebaseCustom.h"
#include "tools/services/ServicesServer.h"

namespace services_test {

using OstrevStudio::Scripts::FirebaseCustom;

// Resets what a new process would not carry over; the destructor does it again.
struct FreshProcess {
  FreshProcess() { Reset(); }
  ~FreshProcess() { Reset(); }
  static void Reset() {
    RemoteConfig::ResetProcessState();
    GameConfig::ResetProcessState();
    sdk::ServicesSettings::SetCurrent({});
    FirebaseCustom::SetLevelListCheck({});
  }
};

// The local services server in a temp folder; Start picks a free port the first time and keeps it.
class LocalServer {
 public:
  LocalServer() : server_({folder_.path() + "/db.sqlite", ""}) {}
  ~LocalServer() { server_.Stop(); }
  std::string Start() {
    port_ = server_.Start(port_);
    return server_.BaseUrl();
  }
  void Stop() { server_.Stop(); }
  tools::ServicesServer* operator->() { return &server_; }
  std::string remoteConfig() const { return server_.BaseUrl() + "/remote-config"; }
  std::string database() const { return server_.BaseUrl() + "/db"; }

 private:
  player_test::TempDir folder_;  // before the server, which keeps its file there
  tools::ServicesServer server_;
  int port_ = 0;
};

class ServicesWorld {
 public:
  explicit ServicesWorld(analytics_test::TestAnalytics::Start start = analytics_test::TestAnalytics::Start::NotChecked)
      : analytics(engine, start) {
    engine::Log::SetStderr(false);
  }
  ~ServicesWorld() {
    FreshProcess::Reset();  // the holder's client answers through this engine's queue
    engine::Log::SetStderr(true);
  }

  // The services settings with these addresses (empty: offline).
  static void UseAddresses(const std::string& remoteConfig, const std::string& database) {
    sdk::ServicesSettings settings;
    settings.remoteConfigUrl = remoteConfig;
    settings.databaseUrl = database;
    sdk::ServicesSettings::SetCurrent(settings);
  }

  FirebaseCustom* AddCloudClient(const std::string& name = "FirebaseCustom") {
    return engine.CreateObject(name)->AddComponent<FirebaseCustom>();
  }
  AdsManager* AddAds() { return engine.CreateObject("AdsManager")->AddComponent<AdsManager>(); }

  bool StepUntil(const std::function<bool()>& done) { return sdk_test::StepUntil(engine, done); }
  // Runs the start-up's part: the holder, then frames until the first fetch attempt has completed and,
  // when a fetch succeeded, until its activation has been copied.
  bool RunFirstFetch() {
    RemoteConfig::GetInstance();
    return StepUntil([this] {
      return RemoteConfig::GetInstance().IsFetched() &&
             (!log.Contains("Fetch completed successfully!") || log.Contains("Remote data loaded and ready"));
    });
  }

  FreshProcess fresh;
  engine::LogCapture log;
  engine::Preferences prefs;
  engine::Engine engine;
  analytics_test::TestAnalytics analytics;
};

}  // namespace services_test
