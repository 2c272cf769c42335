/*
 * Turns one JSON section into settings by starting from the defaults and overwriting a field only
 * once its value has passed the checks. Each key is judged on its own, so one bad value costs a
 * log line and leaves the others in effect.
 */
#include "sdk/ads/AdNetworkSettings.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/Log.h"

namespace sdk {

namespace {

constexpr double kLongestSeconds = 3600;

void Refuse(const std::string& key, const std::string& why) {
  engine::Log::Warning("ads settings: \"" + key + "\" " + why + "; its default serves");
}

void ReadSeconds(const nlohmann::json& section, const char* key, double& into) {
  auto it = section.find(key);
  if (it == section.end()) return;
  // Whole numbers count too: 3 is read as 3.0.
  if (!it->is_number()) return Refuse(key, "is not a number");
  const double value = it->get<double>();
  // Written as a negated in-range test so that NaN, which fails the comparisons, is refused too; 0
  // and 3600 themselves pass.
  if (!(value >= 0 && value <= kLongestSeconds)) return Refuse(key, "is out of range");
  into = value;
}

}  // namespace

AdNetworkSettings AdNetworkSettings::FromJson(const nlohmann::json& section) {
  AdNetworkSettings settings;
  if (!section.is_object()) {
    // A null section counts as left out and gives the defaults without a warning.
    if (!section.is_null()) engine::Log::Warning("ads settings: the section is not an object; defaults serve");
    return settings;
  }
  if (auto it = section.find("fill"); it != section.end()) {
    if (it->is_boolean())
      settings.fill = it->get<bool>();
    else
      Refuse("fill", "is not true or false");
  }
  ReadSeconds(section, "load_seconds", settings.loadSeconds);
  ReadSeconds(section, "ad_seconds", settings.adSeconds);
  if (auto it = section.find("show_outcome"); it != section.end()) {
    const std::string name = it->is_string() ? it->get<std::string>() : "";
    if (name == "watched")
      settings.showOutcome = AdShowOutcome::Watched;
    else if (name == "closed_early")
      settings.showOutcome = AdShowOutcome::ClosedEarly;
    else if (name == "failed_to_show")
      settings.showOutcome = AdShowOutcome::FailedToShow;
    else
      Refuse("show_outcome", "names no outcome (watched, closed_early, failed_to_show)");
  }
  return settings;
}

}  // namespace sdk
