/*
 * Fills configData with built-in values, then replaces them through a chain of callbacks: the
 * dependency check, handing the defaults to the client, the fetch, the activation and the copy.
 * Each link starts the next, so a fetch that does not succeed ends the chain with the earlier
 * values still in place. Defaults() serves twice, as the starting values and as the list of keys
 * and types to copy back. The client exists only from OnBackEndReady on, and the later steps use
 * it without a null check.
 */
#include "services/config/RemoteConfig.h"

#include <chrono>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/DataFolder.h"
#include "foundation/analytics/FirebaseManager.h"
#include "foundation/analytics/GeneralGameEventTracker.h"
#include "foundation/helpers/PlayerPrefX.h"
#include "sdk/remoteconfig/RemoteConfigClient.h"
#include "sdk/services/ServicesSettings.h"
#include "services/ads/AdsManager.h"
#include "services/config/GameConfig.h"
#include "services/database/FirebaseCustom.h"

using OstrevEventTracker::GeneralGameEventTracker;
using Status = sdk::RemoteConfigFetchInfo::Status;
using Reason = sdk::RemoteConfigFetchInfo::Reason;

namespace {

std::unique_ptr<RemoteConfig>& Held() {
  static std::unique_ptr<RemoteConfig> instance;
  return instance;
}
// One more at each reset: a step scheduled for an earlier holder finds no one.
uint64_t g_generation = 0;

constexpr const char* kDefaultInterShowCondition =
    R"([{"min":10,"max":20,"divider":3},{"min":21,"max":30,"divider":2},{"min":31,"max":99999,"divider":1}])";

// The device's local date and time of a wall-clock moment, "MM/dd/yyyy HH:mm:ss".
std::string DateTimeText(engine::WallClock::TimePoint time) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The format yields 19 characters for a four-digit year, which fit with the terminator.
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
  return text;
}

}  // namespace

RemoteConfig::RemoteConfig() = default;

RemoteConfig::~RemoteConfig() = default;

RemoteConfig& RemoteConfig::GetInstance() {
  if (!Held()) {
    // Stored before Init runs, so a GetInstance call made during Init finds this object instead of
    // building a second one. The constructor is protected, which rules out make_unique here.
    Held().reset(new RemoteConfig());
    Held()->Init();
  }
  return *Held();
}

void RemoteConfig::ResetProcessState() {
  Held().reset();
  ++g_generation;
}

std::vector<std::pair<std::string, ConfigValue>> RemoteConfig::Defaults() {
  return {
      {"inter_period", int64_t{60}},
      {"min_fps_show_inter", int64_t{20}},
      {"enable_banner", true},
      {"enable_inter", true},
      {"enable_reward", true},
      {"enable_open_ads", true},
      {"inter_show_condition", kDefaultInterShowCondition},
      {"new_version", "1.1.8"},
      {"update_mode", int64_t{0}},
      {"force_online", false},
      {"db_version", "20221018"},
  };
}

void RemoteConfig::Init() {
  isFetched_ = false;
  // ConfigValue has no default constructor, so configData[key] would not compile.
  for (auto& [key, value] : Defaults()) configData.insert_or_assign(key, value);
  FirebaseManager::Instance().CheckAndFixDependenciesAsync(
      [generation = g_generation] {
        // Held() alone is not enough: if the check began at generation 0 and a reset was followed
        // by a new holder, Held() is set again, but 0 no longer equals 1 and the old step is
        // dropped.
        if (generation == g_generation && Held()) Held()->OnBackEndReady();
      },
      nullptr);
}

void RemoteConfig::OnBackEndReady() {
  // The fallback of true makes an absent flag count as a first open; storing false keeps later
  // starts from logging it again.
  if (PlayerPrefX::GetBool(IS_FIRST_OPEN_TIME, true)) {
    GeneralGameEventTracker::LogFirstOpenTime();
    PlayerPrefX::SetBool(IS_FIRST_OPEN_TIME, false);
  }
  engine::Log::Info("Prepare default RemoteConfig configData!");
  engine::Engine* engine = engine::Engine::Current();
  if (engine) {
    sdk::RemoteConfigSettings settings;
    settings.url = sdk::ServicesSettings::Current().remoteConfigUrl;
    settings.folder = engine::DataFolder::DefaultFolder();
    client_ = std::make_unique<sdk::RemoteConfigClient>(std::move(settings), engine->mainThread());
    std::map<std::string, std::string> defaults;
    for (const auto& [key, value] : configData) defaults[key] = value.ToText();
    // Capturing this relies on the client dropping its pending results when the holder is
    // destroyed. Fetching from inside the callback keeps the defaults ahead of the fetch.
    client_->SetDefaultsAsync(std::move(defaults), [this](sdk::RemoteConfigTask) {
      engine::Log::Info("RemoteConfig configured and ready!");
      Fetch();
      engine::Log::Info("start init");
    });
  } else {
    engine::Log::Error("RemoteConfig: no main-thread queue; nothing is fetched");
  }
  // At once, with the db_version held now (the built-in default), before any fetch.
  if (auto* cloud = OstrevStudio::Scripts::FirebaseCustom::Instance())
    cloud->GetData();
  else
    engine::Log::Warning("RemoteConfig: no cloud database client; the level read is skipped");
}

void RemoteConfig::Fetch() {
  engine::Log::Info("Fetching data...");
  client_->FetchAsync(std::chrono::seconds(kCacheExpirationSeconds),
                      [this](sdk::RemoteConfigTask outcome) { OnFetched(outcome); });
}

void RemoteConfig::OnFetched(sdk::RemoteConfigTask outcome) {
  // Set before the outcome is examined, so a failed attempt counts too. On success the remote
  // values are not in configData yet; they arrive after the activation.
  isFetched_ = true;
  if (outcome == sdk::RemoteConfigTask::Cancelled)
    engine::Log::Info("Fetch canceled.");
  else if (outcome == sdk::RemoteConfigTask::Faulted)
    engine::Log::Info("Fetch encountered an error.");
  else
    engine::Log::Info("Fetch completed successfully!");

  const sdk::RemoteConfigFetchInfo& info = client_->info();
  // The outcome above only selects a log line; the client's recorded status decides whether to
  // activate.
  switch (info.lastFetchStatus) {
    case Status::Success:
      client_->ActivateAsync([this](bool) { OnActivated(); });
      break;
    case Status::Failure:
      if (info.lastFetchFailureReason == Reason::Throttled)
        engine::Log::Info("Fetch throttled until " + DateTimeText(info.throttledEndTime));
      else if (info.lastFetchFailureReason == Reason::Error)
        engine::Log::Info("Fetch failed for unknown reason");
      break;
    case Status::Pending:
      engine::Log::Info("Latest Fetch call still pending.");
      break;
    default:
      break;
  }
}

void RemoteConfig::OnActivated() {
  engine::Log::Info("Remote data loaded and ready (last fetch time " + DateTimeText(client_->info().fetchTime) +
                    ").");
  CopyRemoteValues();
  PlayerPrefX::SetBool(IS_FETCH_CONFIG_SUCCESS, true);
  GeneralGameEventTracker::LogRemoteConfigFetched();
}

void RemoteConfig::CopyRemoteValues() {
  for (auto& [key, value] : Defaults()) {
    // The default's type picks the getter: inter_period (60) is read as an integer, while
    // db_version is read as text although its default is all digits.
    if (value.AsLong())
      configData.insert_or_assign(key, ConfigValue(client_->GetLong(key)));
    else if (value.AsBool())
      configData.insert_or_assign(key, ConfigValue(client_->GetBool(key)));
    else
      configData.insert_or_assign(key, ConfigValue(client_->GetString(key)));
  }
  // Both receivers get the map only after every key is copied; without an ads facade only
  // GameConfig is updated.
  if (AdsManager* ads = AdsManager::Instance()) ads->AdsConfig.UpdateAdConfigData(configData);
  GameConfig::Instance().UpdateConfigData(configData);
}
