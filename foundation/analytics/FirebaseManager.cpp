/*
 * Starts the analytics client after a dependency check and turns game events into its typed
 * parameters. CheckAndFixDependenciesAsync starts the check, the outcome comes back through the
 * main-thread queue to OnChecked, and a pass creates analytics_ before isInitSuccessful_ is set.
 * LogEvent tests that flag first, which is why it can use analytics_ without a null check. Events
 * logged before the flag is set are dropped, not queued, including those logged from inside
 * OnSuccess.
 */
#include "foundation/analytics/FirebaseManager.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/DataFolder.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/services/ServicesSettings.h"

std::unique_ptr<FirebaseManager> FirebaseManager::instance_;
uint64_t FirebaseManager::generation_ = 0;

namespace {

template <class T>
void AppendShortest(std::string& out, T value) {
  // 64 characters are ample: the shortest form of a double needs at most 24 and an int64_t at most
  // 20.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec == std::errc()) out.append(buffer, end);
}

// Keeps the debug line one line whatever a text holds.
void AppendEscaped(std::string& out, const std::string& text) {
  if (text.find_first_of("\r\n") == std::string::npos) {
    out += text;
    return;
  }
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
}

// The value as the client's typed parameter, its text form appended to text; false for a type the
// client does not take.
bool Convert(const std::any& value, sdk::AnalyticsParameter::Value& typed, std::string& text) {
  // The pointer form of any_cast matches the exact type and gives null otherwise, so a const char*
  // or an unsigned value matches no branch.
  if (const auto* s = std::any_cast<std::string>(&value)) {
    AppendEscaped(text, *s);
    typed = *s;
  } else if (const auto* f = std::any_cast<float>(&value)) {
    typed = static_cast<double>(*f);
    // The text is made from the float, not the widened double: 0.1f reads "0.1", where the double
    // would read "0.10000000149011612".
    AppendShortest(text, *f);
  } else if (const auto* d = std::any_cast<double>(&value)) {
    typed = *d;
    AppendShortest(text, *d);
  } else if (const auto* l = std::any_cast<int64_t>(&value)) {
    typed = *l;
    AppendShortest(text, *l);
  } else if (const auto* i = std::any_cast<int32_t>(&value)) {
    typed = static_cast<int64_t>(*i);
    AppendShortest(text, *i);
  } else if (const auto* b = std::any_cast<bool>(&value)) {
    // A flag goes to the client as the text "True" or "False", not as a number.
    const char* flag = *b ? "True" : "False";
    text += flag;
    typed = std::string(flag);
  } else {
    return false;
  }
  return true;
}

// The name's text form: a text as it is, a number or a flag as its text.
std::string NameText(const std::any& name) {
  // A text name is returned unescaped, so the client gets it unchanged; LogEvent escapes it for
  // the debug line alone. A name of int32_t 7 becomes "7", and one of an unsupported type becomes
  // "".
  if (const auto* s = std::any_cast<std::string>(&name)) return *s;
  sdk::AnalyticsParameter::Value ignored;
  std::string text;
  Convert(name, ignored, text);
  return text;
}

}  // namespace

// Defined here because the header only forward-declares AnalyticsClient, and unique_ptr needs the
// complete type to delete it.
FirebaseManager::~FirebaseManager() = default;

FirebaseManager& FirebaseManager::Instance() {
  // The constructor is private, so std::make_unique could not call it.
  if (!instance_) instance_.reset(new FirebaseManager());
  return *instance_;
}

void FirebaseManager::ResetProcessState() {
  // Must come before the reset, since Flush reaches the client through instance_.
  Flush();
  instance_.reset();
  ++generation_;
}

void FirebaseManager::Flush() {
  if (instance_ && instance_->analytics_) instance_->analytics_->Flush(sdk::AnalyticsClient::kExitSendWait);
}

void FirebaseManager::CheckAndFixDependenciesAsync(std::function<void()> OnSuccess, std::function<void()> OnFail) {
  if (isCallChecked_) return;
  // Set before the outcome is known, so a second call made while the check is still running does
  // not start another.
  isCallChecked_ = true;
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) {
    engine::Log::Error("Could not resolve all Firebase dependencies: no main-thread queue");
    return;
  }
  sdk::AnalyticsClient::CheckDependenciesAsync(
      engine::DataFolder::DefaultFolder(), engine->mainThread(),
      [generation = generation_, OnSuccess = std::move(OnSuccess),
       OnFail = std::move(OnFail)](sdk::DependencyStatus status) {
        if (generation == generation_ && instance_) instance_->OnChecked(status, OnSuccess, OnFail);
      });
}

void FirebaseManager::OnChecked(sdk::DependencyStatus outcome, const std::function<void()>& OnSuccess,
                                const std::function<void()>& OnFail) {
  if (outcome != sdk::DependencyStatus::Available) {
    engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                       sdk::DependencyStatusName(outcome));
    if (OnFail) OnFail();
    return;
  }
  sdk::AnalyticsSettings settings;
  settings.folder = engine::DataFolder::DefaultFolder();
  settings.collectorUrl = sdk::ServicesSettings::Current().AnalyticsAddress();
  analytics_ = std::make_unique<sdk::AnalyticsClient>(std::move(settings));
  // The client already exists here, so OnSuccess can use analytics(). The test matters because
  // calling an empty std::function throws.
  if (OnSuccess) OnSuccess();
  isInitSuccessful_ = true;
  if (eventInitSuccessful.listenerCount() > 0) eventInitSuccessful.Invoke();
}

void FirebaseManager::LogEvent(const std::string& nameEvent, const EventParams* eventParams) {
  FirebaseManager& self = Instance();
  if (!self.isInitSuccessful_) return;
  std::string line = "OstLogEvent: ";
  AppendEscaped(line, nameEvent);
  if (!eventParams || eventParams->empty()) {
    self.analytics_->LogEvent(nameEvent);
    engine::Log::Info(line);
    return;
  }
  std::vector<sdk::AnalyticsParameter> parameters;
  parameters.reserve(eventParams->size() / 2);
  line.reserve(line.size() + 16 * eventParams->size());
  line += " :::::  ";
  std::string text;
  // Stops when a name has no value beside it: with 5 elements i takes 0 and 1, and the fifth is
  // ignored.
  for (std::size_t i = 0; 2 * i + 1 < eventParams->size(); ++i) {
    const std::any& value = (*eventParams)[2 * i + 1];
    // Tested before Convert, so an empty value is left out silently and does not log "Wrong type".
    if (!value.has_value()) continue;
    sdk::AnalyticsParameter parameter{NameText((*eventParams)[2 * i]), {}};
    // Convert appends, so the previous pair's text must be cleared first.
    text.clear();
    if (!Convert(value, parameter.value, text)) {
      engine::Log::Info("Wrong type");
      continue;
    }
    AppendEscaped(line, parameter.name);
    line += ':';
    line += text;
    line += "  ||  ";
    // Moved last, because the debug line above still reads parameter.name.
    parameters.push_back(std::move(parameter));
  }
  self.analytics_->LogEvent(nameEvent, std::move(parameters));
  engine::Log::Info(line);
}
