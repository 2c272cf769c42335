/*
 * Keeps a wall clock as a pair: a base date-time and the engine's real time when that base was
 * taken. Start sends a request through RequestTime; OnReply hands the body to ReadReply, which
 * uses ParseDateTime, and replaces the pair only on success. After a failure the pair stays as it
 * was, so the clock runs on from the device's time.
 */
#include "foundation/clock/WorldTimeApi.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/json/JsonFields.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether text[at, at + pattern size) has a digit wherever the pattern has 'd' and the pattern's
// character elsewhere.
bool Matches(std::string_view text, std::size_t at, std::string_view pattern) {
  // A text too short for the pattern is simply no match, so callers may probe near its end.
  if (at + pattern.size() > text.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] == 'd' ? !IsDigit(text[at + i]) : text[at + i] != pattern[i]) return false;
  return true;
}

// Characters are not checked here, so call it only on positions that Matches has confirmed to be
// digits.
int Number(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// The service address ("http://host:port"), or empty when the setting is not one: a scheme other than
// http / https or a path other than the service's own would ask the wrong thing.
std::string ServiceAddress(std::string_view setting) {
  std::size_t at = 0;
  for (std::string_view scheme : {"http://", "https://"})
    if (setting.substr(0, scheme.size()) == scheme) at = scheme.size();
  if (at == 0) return {};
  std::size_t hostStart = at;
  while (at < setting.size() &&
         (std::isalnum(static_cast<unsigned char>(setting[at])) || setting[at] == '.' || setting[at] == '-'))
    ++at;
  if (at == hostStart) return {};
  if (at < setting.size() && setting[at] == ':') {
    std::size_t portStart = ++at;
    while (at < setting.size() && IsDigit(setting[at])) ++at;
    if (at == portStart || at - portStart > 5) return {};
  }
  std::string_view path = setting.substr(at);
  // A character that stopped the scans above, such as "_" or "?", ends up in this remainder and so
  // refuses the whole setting.
  if (!path.empty() && path != "/" && path != "/api/ip" && path != "/api/ip/") return {};
  return std::string(setting.substr(0, at));
}

// Outside text in a log line: bounded and printable.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kLongest = 80;
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Line breaks and other control bytes become "?", so outside text cannot split a log line. A
    // multi-byte UTF-8 character gives one "?" per byte.
    out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  }
  if (text.size() > kLongest) out += "...";
  return out + "\"";
}

}  // namespace

WorldTimeApi::WorldTimeApi() : currentDateTime_(CycleDate::LocalNow()), baseRealtimeUs_(RealtimeUs()) {}

// The two flags and the HTTP client start from their defaults, so a copy inherits neither a
// pending request nor the loaded mark.
WorldTimeApi::WorldTimeApi(const WorldTimeApi& other)
    : Singleton(other),
      apiUrl(other.apiUrl),
      currentDateTime_(CycleDate::LocalNow()),
      baseRealtimeUs_(RealtimeUs()) {}

std::string WorldTimeApi::ConfiguredUrl() { return sdk::ServicesSettings::Current().WebTimeAddress(); }

int64_t WorldTimeApi::RealtimeUs() const {
  // The constructors call this too, when the component may not belong to an object yet. The
  // current engine's clock then serves, or 0 without an engine.
  if (gameObject()) return engine().time().realtimeUs();
  engine::Engine* current = engine::Engine::Current();
  return current ? current->time().realtimeUs() : 0;
}

LocalDateTime WorldTimeApi::GetCurrentDateTime() const {
  // A base of 23:59:58 taken at real time 10 s reads 00:00:02 of the next day at 14 s.
  return currentDateTime_ + std::chrono::microseconds(RealtimeUs() - baseRealtimeUs_);
}

bool WorldTimeApi::DayPass() const {
  const std::string key(CycleDate::kLastDayKey);
  engine::Preferences& prefs = engine::Preferences::Current();
  if (!prefs.HasKey(key)) return false;
  std::optional<LocalDateTime> last = CycleDate::FromText(prefs.GetString(key));
  if (!last) {
    engine::Log::Warning("WorldTimeApi: the stored last day " + Quoted(prefs.GetString(key)) +
                         " is not a date; counting a new day");
    return true;
  }
  using std::chrono::days;
  // Dates are compared, not a 24-hour span: 23:59 and 00:01 two minutes later are different days.
  // An earlier date than the stored one counts as a new day too.
  return std::chrono::floor<days>(GetCurrentDateTime()) != std::chrono::floor<days>(*last);
}

std::optional<LocalDateTime> WorldTimeApi::ParseDateTime(std::string_view datetime) {
  if (!Matches(datetime, 0, "dddd-dd-dd")) return std::nullopt;
  // In "2022-10-18T23:59:58.123+07:00" the search stops at index 11. With no match it runs until
  // fewer than 8 characters remain, which the next test detects.
  std::size_t clock = 0;
  while (clock + 8 <= datetime.size() && !Matches(datetime, clock, "dd:dd:dd")) ++clock;
  if (clock + 8 > datetime.size()) return std::nullopt;
  using namespace std::chrono;
  year_month_day day{year{Number(datetime, 0, 4)}, month{static_cast<unsigned>(Number(datetime, 5, 2))},
                     std::chrono::day{static_cast<unsigned>(Number(datetime, 8, 2))}};
  int h = Number(datetime, clock, 2), m = Number(datetime, clock + 3, 2), s = Number(datetime, clock + 6, 2);
  // Matches proves only that these are digits, so month 13 or hour 99 gets this far. A leap second
  // written as 60 is refused as well.
  if (!day.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
  return LocalDateTime{local_days{day}} + hours{h} + minutes{m} + seconds{s};
}

void WorldTimeApi::Start() {
  // A later copy is not Instance(), so it sends nothing.
  if (Instance() == this && !requestPending_) RequestTime();
}

void WorldTimeApi::OnDestroy() {
  // The request's callback holds this object's address, so it must not run after destruction.
  http_.CancelAll();
  requestPending_ = false;
}

void WorldTimeApi::RequestTime() {
  if (apiUrl.empty()) {
    engine::Log::Info("WorldTimeApi: no web time service set; the device time serves");
    return;
  }
  std::string address = ServiceAddress(apiUrl);
  if (address.empty()) {
    engine::Log::Error("WorldTimeApi: the web time address " + Quoted(apiUrl) +
                       " is not http(s)://host[:port]; the device time serves");
    return;
  }
  engine::Log::Info("getting real datetime...");
  sdk::HttpRequest request = sdk::HttpRequest::Get(address + kPath);
  request.connectTimeoutSeconds = kTimeoutSeconds;
  request.readTimeoutSeconds = kTimeoutSeconds;
  request.maxBytes = kMaxReplyBytes;
  requestPending_ = true;
  // The client is a member: its callback never runs once the clock has gone.
  http_.Send(engine().mainThread(), std::move(request),
             [this](const sdk::HttpResult& reply) { OnReply(reply); });
}

std::optional<LocalDateTime> WorldTimeApi::ReadReply(const std::string& body, std::string& error) {
  std::optional<nlohmann::ordered_json> json = engine::ParseJson(body);
  if (!json || !json->is_object()) {
    error = "the reply is not a JSON object: " + Quoted(body);
    return std::nullopt;
  }
  TimeData data;
  std::string fault;
  if (!engine::FromJson(*json, data, &fault)) {
    error = "the reply cannot be read: " + fault;
    return std::nullopt;
  }
  if (!json->contains("datetime")) {
    error = "the reply has no datetime";
    return std::nullopt;
  }
  std::optional<LocalDateTime> time = ParseDateTime(data.datetime);
  if (!time) {
    error = "the reply's datetime " + Quoted(data.datetime) + " is not a date and time";
    return std::nullopt;
  }
  // One such reply would stamp a far cycle start that later real dates never reach.
  if (!CycleDate::Plausible(*time)) {
    error = "the reply's datetime " + Quoted(data.datetime) + " lies outside the years " +
            std::to_string(CycleDate::kEarliestYear) + " to " + std::to_string(CycleDate::kLatestYear);
    return std::nullopt;
  }
  return time;
}

void WorldTimeApi::OnReply(const sdk::HttpResult& reply) {
  requestPending_ = false;
  // A transport error comes first, then the status, then the body. ReadReply sets the error
  // whenever it returns none, so the warning below has a reason to show.
  std::string error = reply.error;
  if (error.empty() && reply.status != 200) error = "HTTP status " + std::to_string(reply.status);
  std::optional<LocalDateTime> time;
  if (error.empty()) time = ReadReply(reply.body, error);
  if (!time) {
    engine::Log::Warning("Error: " + error + "; the device time serves");
    return;
  }
  // Both halves must change together: a reply applied 5 seconds after the old base was taken would
  // otherwise run 5 seconds ahead.
  currentDateTime_ = *time;
  baseRealtimeUs_ = RealtimeUs();
  isTimeLoaded_ = true;
  engine::Log::Info("WorldTimeApi: web time " + CycleDate::ToText(*time));
}
