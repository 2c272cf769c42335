#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/analytics/AnalyticsParameter.h"
#include "sdk/analytics/AnalyticsSettings.h"
#include "sdk/analytics/DependencyStatus.h"

namespace engine {
class MainThreadQueue;
}

namespace sdk {

class EventCollector;
class EventFile;

// Our analytics kit. Events (a name and typed parameters) and user properties are stamped with the
// wall clock's time and queued; one worker thread appends them in batches as JSON lines to
// "analytics.jsonl" in the settings' folder and, when a collector address is set, posts each batch to it
// as a JSON array. The main thread never writes the file. Main thread only, except the worker.
class AnalyticsClient {
 public:
  // Starts the worker. An invalid collector address is refused here with one log line: the client then
  // keeps its events in the file only.
  explicit AnalyticsClient(AnalyticsSettings settings);
  AnalyticsClient(const AnalyticsClient&) = delete;
  AnalyticsClient& operator=(const AnalyticsClient&) = delete;
  // Writes (and sends, as Flush(kExitSendWait)) what is queued, then stops the worker.
  ~AnalyticsClient();

  // How long the program's exit waits for the collector: a collector that never answers may not hold
  // the game open.
  static constexpr std::chrono::milliseconds kExitSendWait{250};

  // The back end's one-time check: Available when the event file in folder can be written. The status
  // reaches done through queue, so in a later frame's drain, never inside this call.
  static void CheckDependenciesAsync(const std::string& folder, engine::MainThreadQueue& queue,
                                     std::function<void(DependencyStatus)> done);

  void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters = {});
  void SetUserProperty(std::string name, std::string value);
  // Waits until the worker has written, and tried to send, everything queued before the call.
  void Flush();
  // As Flush, but waits at most sendWait for the collector: a post still unanswered then is cut off,
  // and what it had not taken stays kept for a later send (and is in the file already).
  void Flush(std::chrono::milliseconds sendWait);

  // Whether the collector address was accepted.
  bool hasCollector() const { return collector_ != nullptr; }

 private:
  struct Record {
    int64_t timeMs;
    bool isProperty;
    std::string name;
    std::vector<AnalyticsParameter> parameters;  // a property's value is its one text parameter
  };

  void Queue(Record record);
  void Run();
  void Write(std::vector<Record>& batch);

  AnalyticsSettings settings_;
  std::unique_ptr<EventFile> file_;            // the worker's
  std::unique_ptr<EventCollector> collector_;  // the worker's; none without a valid address

  std::mutex mutex_;
  std::condition_variable wake_;  // the worker: records queued, a flush asked, or stop
  std::condition_variable done_;  // flushers: records handled
  std::vector<Record> pending_;
  uint64_t queued_ = 0;
  uint64_t handled_ = 0;
  uint64_t flushTarget_ = 0;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace sdk
