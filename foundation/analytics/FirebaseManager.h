#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UiEvent.h"
#include "sdk/services/ServicesSettings.h"

namespace sdk {
class AnalyticsClient;
enum class DependencyStatus;
}

// The one gate between the game and the analytics back end: its one-time dependency check, the ready
// flag and ready event, and the sink through which every event passes. Created on first use and kept for
// the process. Main thread only.
class FirebaseManager {
 public:
  // A ready-event handler.
  using EventInitSuccessful = std::function<void()>;
  // Pairs of a name (a text) and a value at 2i and 2i + 1. A value is kept by its exact type: text,
  // float, double, int64_t, int32_t, bool; an empty value is skipped; any other type is "Wrong type".
  using EventParams = std::vector<std::any>;
  // The collector address is the services settings' analytics entry, which this variable overrides,
  // read when the check passes (empty: none).
  static constexpr const char* kCollectorVariable = sdk::ServicesSettings::kAnalyticsVariable;

  FirebaseManager(const FirebaseManager&) = delete;
  FirebaseManager& operator=(const FirebaseManager&) = delete;
  ~FirebaseManager();

  // The instance, created on the first call, not ready.
  static FirebaseManager& Instance();
  // Forgets the instance and its analytics client (flushed first), as a new process would (tests).
  static void ResetProcessState();

  // The back end passed its check and the success step has run. Never goes back to false.
  bool IsInitSuccessful() const { return isInitSuccessful_; }
  // Raised once, after the success step; a handler added later is never called, so test
  // IsInitSuccessful first.
  engine::UiEvent<> eventInitSuccessful;

  // The first call starts the check of the event file in the data folder (engine::DataFolder) on the
  // current engine's main-thread queue; later calls do nothing, their actions never run. The outcome
  // arrives in a later frame. On success: the analytics client is made, OnSuccess runs, then the ready
  // flag is set, then eventInitSuccessful is raised. On failure: the error line
  // "Could not resolve all Firebase dependencies: <status>", then OnFail; not ready for the run.
  void CheckAndFixDependenciesAsync(std::function<void()> OnSuccess, std::function<void()> OnFail);

  // The sink. Drops the event while not ready; else converts the pairs (an odd last element is
  // ignored), hands the kept parameters to the analytics client in pair order and writes the line
  // "OstLogEvent: <name>" (no parameters given) or "OstLogEvent: <name> ::::: " and " name:value  ||  "
  // per kept pair, with line breaks written as \n and \r. Null or empty eventParams: no parameters.
  static void LogEvent(const std::string& nameEvent, const EventParams* eventParams);

  // The analytics client once the check has passed (before OnSuccess runs), else null.
  sdk::AnalyticsClient* analytics() { return analytics_.get(); }
  // Waits until every event handed to the client so far is in the event file, and for the collector
  // only briefly (the program calls it at exit; see AnalyticsClient::kExitSendWait). Nothing to do
  // without a client.
  static void Flush();

  std::string levelData;  // nothing uses it

 private:
  FirebaseManager() = default;
  void OnChecked(sdk::DependencyStatus status, const std::function<void()>& OnSuccess,
                 const std::function<void()>& OnFail);

  bool isInitSuccessful_ = false;
  bool isCallChecked_ = false;
  std::unique_ptr<sdk::AnalyticsClient> analytics_;

  static std::unique_ptr<FirebaseManager> instance_;
  static uint64_t generation_;  // one more at each reset: an outcome posted before it finds no one
};
