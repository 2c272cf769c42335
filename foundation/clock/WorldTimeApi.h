#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/Field.h"
#include "foundation/clock/CycleDate.h"
#include "foundation/helpers/Singleton.h"
#include "sdk/http/HttpClient.h"
#include "sdk/services/ServicesSettings.h"

// The process-wide wall clock of the daily features: a base time (the device's local time when the
// component is made, replaced by a web time service's reply) plus the real time passed since that base
// was taken. Once per run, when its first frame starts, it asks the service at apiUrl (when one is set)
// for the time, on a worker thread with a timeout of a few seconds; the reply is applied on the main
// thread in a later frame. Any failure keeps the device time and writes one log line. The first
// instance is Instance() and survives scene loads; a later copy destroys its object. Main thread only.
class WorldTimeApi : public Singleton<WorldTimeApi> {
  ENGINE_COMPONENT(WorldTimeApi)

 public:
  // The part of the service's reply that is read: its local date and time (ISO 8601 with a zone
  // offset, e.g. "2022-10-18T23:59:58.123+07:00"). Every other member of the reply is ignored.
  struct TimeData {
    std::string datetime;
    static constexpr auto kFields = std::make_tuple(engine::Field("datetime", &TimeData::datetime));
  };

  // The path asked of the service.
  static constexpr const char* kPath = "/api/ip";
  // The environment variable that overrides the settings' address (see ConfiguredUrl).
  static constexpr const char* kUrlVariable = sdk::ServicesSettings::kWebTimeVariable;
  // Seconds allowed for connecting, sending and for each read.
  static constexpr int kTimeoutSeconds = 3;
  // A longer reply (its headers and body together) is refused.
  static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

  WorldTimeApi();
  // Copies the setting; the copy takes its own device base time and makes its own request.
  WorldTimeApi(const WorldTimeApi& other);

  // The service's address: "http://host" or "http://host:port" (https too; a trailing "/api/ip" is
  // accepted). Empty (the default): no request is made, so nothing reaches a public host unless a
  // player sets it. Set before the component's first frame.
  std::string apiUrl;
  // The services settings' web time entry, or the address set in the environment variable kUrlVariable,
  // which overrides it; empty when neither is set.
  static std::string ConfiguredUrl();

  // The base time plus the real time since the base was taken.
  LocalDateTime GetCurrentDateTime() const;
  // Whether a new calendar day has begun since the stored "LastDay": false when the key is absent,
  // true when its date (year, month and day) differs from today's. An unreadable "LastDay" counts as
  // a new day (logged), so the caller writes a fresh one.
  bool DayPass() const;
  // The date at the start of the text and the first hh:mm:ss in it, as a local date and time; the
  // fraction and the zone offset are ignored. None when either is missing or names no real moment.
  static std::optional<LocalDateTime> ParseDateTime(std::string_view datetime);
  // The time in a reply's body (a JSON object with a "datetime" text); none, with the error line, for
  // any other body and for a time outside CycleDate's plausible years.
  static std::optional<LocalDateTime> ReadReply(const std::string& body, std::string& error);

  // The web reply has been read and applied.
  bool IsTimeLodaed() const { return isTimeLoaded_; }
  // A request has been sent and its outcome not yet applied.
  bool requestPending() const { return requestPending_; }

 protected:
  // Sends the one request of the run (the surviving instance only).
  void Start() override;
  // Cancels a pending request: its reply is never applied.
  void OnDestroy() override;

 private:
  void RequestTime();
  void OnReply(const sdk::HttpResult& reply);
  int64_t RealtimeUs() const;

  LocalDateTime currentDateTime_;
  int64_t baseRealtimeUs_ = 0;  // the engine's real time when currentDateTime_ was taken
  bool isTimeLoaded_ = false;
  bool requestPending_ = false;
  sdk::HttpClient http_;
};
