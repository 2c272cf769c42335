/*
 * Moves records from the callers to one worker through pending_, which mutex_ guards together with
 * the counters. queued_ and handled_ only grow, and a flush waits for handled_ to reach the
 * queued_ it saw. The worker swaps the whole of pending_ out and writes it unlocked, first to the
 * file and then to the collector, so slow disk or network work does not hold up a caller that
 * logs. Shutdown flushes, sets stop_ and joins.
 */
#include "sdk/analytics/AnalyticsClient.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/WallClock.h"
#include "engine/log/Log.h"
#include "sdk/analytics/EventCollector.h"
#include "sdk/analytics/EventFile.h"

namespace sdk {

namespace {

// Records queued past this wake the worker at once; fewer wait up to kLinger for company.
constexpr std::size_t kBatchRecords = 500;
constexpr auto kLinger = std::chrono::seconds(2);

nlohmann::ordered_json ParameterValue(const AnalyticsParameter::Value& value) {
  return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

}  // namespace

AnalyticsClient::AnalyticsClient(AnalyticsSettings settings)
    : settings_(std::move(settings)), file_(std::make_unique<EventFile>(settings_.folder, settings_.rollBytes)) {
  if (!settings_.collectorUrl.empty()) {
    if (EventCollector::IsValidAddress(settings_.collectorUrl))
      collector_ = std::make_unique<EventCollector>(settings_.collectorUrl, settings_.keptEventLimit);
    else
      engine::Log::Warning("analytics: the collector address '" + settings_.collectorUrl +
                           "' is not http(s)://host[:port][/path]; events stay in the file");
  }
  // Started last: the worker reads file_ and collector_ without the lock, so both must be settled
  // before it runs.
  worker_ = std::thread([this] { Run(); });
}

AnalyticsClient::~AnalyticsClient() {
  Flush(kExitSendWait);
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void AnalyticsClient::CheckDependenciesAsync(const std::string& folder, engine::MainThreadQueue& queue,
                                             std::function<void(DependencyStatus)> done) {
  // The probe itself runs here on the calling thread; only its answer is deferred.
  const DependencyStatus status =
      EventFile::Writable(folder) ? DependencyStatus::Available : DependencyStatus::EventFileNotWritable;
  queue.Post([status, done = std::move(done)] {
    if (done) done(status);
  });
}

void AnalyticsClient::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
  Queue({0, false, std::move(name), std::move(parameters)});
}

void AnalyticsClient::SetUserProperty(std::string name, std::string value) {
  std::vector<AnalyticsParameter> parameters;
  parameters.push_back({"value", std::move(value)});
  Queue({0, true, std::move(name), std::move(parameters)});
}

void AnalyticsClient::Queue(Record record) {
  // Stamped on the caller's side, so the worker's linger does not shift an event's time.
  record.timeMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                      engine::WallClock::Now().time_since_epoch())
                      .count();
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(record));
    ++queued_;
    // The first record ends the worker's idle wait and the 500th cuts its linger short; those
    // between need no wake-up. A worker busy writing sees the size for itself when it comes back.
    wake = pending_.size() == 1 || pending_.size() == kBatchRecords;
  }
  if (wake) wake_.notify_one();
}

void AnalyticsClient::Flush() {
  std::unique_lock lock(mutex_);
  // With 5 queued and 3 handled the target is 5, which makes the worker skip its linger until
  // handled_ gets there; with nothing outstanding the wait ends at once.
  const uint64_t target = queued_;
  flushTarget_ = std::max(flushTarget_, target);
  wake_.notify_one();
  done_.wait(lock, [this, target] { return handled_ >= target; });
}

void AnalyticsClient::Flush(std::chrono::milliseconds sendWait) {
  std::unique_lock lock(mutex_);
  const uint64_t target = queued_;
  flushTarget_ = std::max(flushTarget_, target);
  wake_.notify_one();
  auto handled = [this, target] { return handled_ >= target; };
  // Without a collector there is no post to cut off, so the file write is simply waited out, past
  // sendWait if need be.
  if (done_.wait_for(lock, sendWait, handled) || !collector_) {
    done_.wait(lock, handled);
    return;
  }
  // What the collector has not taken by now stays kept, and in the file.
  collector_->Hold();
  // Sending stays held until the worker has dealt with the remaining records and counted them;
  // resuming earlier would let it start another post and prolong this wait.
  done_.wait(lock, handled);
  collector_->Resume();
}

void AnalyticsClient::Run() {
  std::unique_lock lock(mutex_);
  std::vector<Record> batch;  // swapped with pending_, so both keep their capacity
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !pending_.empty(); });
    auto urgent = [this] { return stop_ || flushTarget_ > handled_ || pending_.size() >= kBatchRecords; };
    if (!urgent()) wake_.wait_for(lock, kLinger, urgent);
    if (pending_.empty()) {
      if (stop_) return;
      continue;
    }
    batch.swap(pending_);
    lock.unlock();
    Write(batch);
    const std::size_t count = batch.size();
    batch.clear();
    lock.lock();
    // Counted only after Write, so a finished flush means written and tried, not just taken off
    // the queue.
    handled_ += count;
    done_.notify_all();
  }
}

void AnalyticsClient::Write(std::vector<Record>& batch) {
  using Json = nlohmann::ordered_json;
  std::string lines;
  std::vector<std::string> records;
  records.reserve(batch.size());
  for (Record& r : batch) {
    Json j;
    j["time"] = r.timeMs;
    if (r.isProperty) {
      j["user_property"] = r.name;
      j["value"] = ParameterValue(r.parameters.front().value);
    } else {
      j["name"] = r.name;
      // Starts as an object so that an event without parameters gives {} rather than null; a
      // repeated parameter name keeps the last value.
      Json params = Json::object();
      for (const AnalyticsParameter& p : r.parameters) params[p.name] = ParameterValue(p.value);
      j["params"] = std::move(params);
    }
    // Texts from outside the game may hold bad UTF-8: it is written as replacement characters.
    records.push_back(j.dump(-1, ' ', false, Json::error_handler_t::replace));
    lines += records.back();
    lines += '\n';
  }
  file_->Append(lines);
  if (!collector_) return;
  // One swap can hold more than 500 records: 1200 become posts of 500, 500 and 200.
  for (std::size_t start = 0; start < records.size(); start += kBatchRecords) {
    const std::size_t end = std::min(records.size(), start + kBatchRecords);
    std::string body = "[";
    for (std::size_t i = start; i < end; ++i) {
      if (i > start) body += ',';
      body += records[i];
    }
    body += ']';
    collector_->Send(std::move(body), end - start);
  }
}

}  // namespace sdk
