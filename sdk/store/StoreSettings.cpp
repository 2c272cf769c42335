/*
 * Builds the simulated store's settings from a JSON section. The record starts at its defaults and
 * the keys are checked independently, so a refused value leaves the others in force and the caller
 * still gets a usable record.
 */
#include "sdk/store/StoreSettings.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace sdk {

namespace {

constexpr double kLongestSeconds = 3600;
constexpr size_t kLongestReason = 200;

void Refuse(const std::string& key, const std::string& why) {
  engine::Log::Warning("store settings: \"" + key + "\" " + why + "; its default serves");
}

}  // namespace

StoreSettings StoreSettings::FromJson(const nlohmann::json& section) {
  StoreSettings settings;
  if (!section.is_object()) {
    // A null section gives the defaults silently; another non-object, such as an array, is logged.
    if (!section.is_null()) engine::Log::Warning("store settings: the section is not an object; defaults serve");
    return settings;
  }
  if (auto it = section.find("outcome"); it != section.end()) {
    // A value that is not a string becomes an empty name, which matches no outcome and is refused
    // below.
    const std::string name = it->is_string() ? it->get<std::string>() : "";
    if (name == "succeed")
      settings.outcome = StoreOutcome::Succeed;
    else if (name == "fail")
      settings.outcome = StoreOutcome::Fail;
    else if (name == "no_answer")
      settings.outcome = StoreOutcome::NoAnswer;
    else
      Refuse("outcome", "names no outcome (succeed, fail, no_answer)");
  }
  if (auto it = section.find("failure_reason"); it != section.end()) {
    if (!it->is_string())
      Refuse("failure_reason", "is not a text");
    else if (it->get<std::string>().empty() || it->get<std::string>().size() > kLongestReason)
      Refuse("failure_reason", "is empty or too long");
    else
      settings.failureReason = it->get<std::string>();
  }
  if (auto it = section.find("answer_seconds"); it != section.end()) {
    // The negated range also refuses NaN, for which both comparisons are false; 0 and 3600
    // themselves pass.
    if (!it->is_number())
      Refuse("answer_seconds", "is not a number");
    else if (const double value = it->get<double>(); !(value >= 0 && value <= kLongestSeconds))
      Refuse("answer_seconds", "is out of range");
    else
      settings.answerSeconds = value;
  }
  return settings;
}

}  // namespace sdk
