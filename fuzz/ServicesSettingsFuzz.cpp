// The services settings file: any text is refused with a reason or read as good addresses and object
// sections, which write back to a text that reads as the same settings.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "sdk/services/ServicesSettings.h"

using sdk::ServicesSettings;

namespace {

nlohmann::json Written(const ServicesSettings& s) {
  nlohmann::json file = {{"remote_config", s.remoteConfigUrl}, {"database", s.databaseUrl},
                         {"analytics", s.analyticsUrl}, {"web_time", s.webTimeUrl}, {"ads_app_key", s.adsAppKey}};
  for (const char* name : {"ads", "store"})
    if (const nlohmann::json* section = s.Section(name)) file[name] = *section;
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string error;
  const auto settings = ServicesSettings::Parse(fuzz::Text(data, size), error);
  FUZZ_CHECK(settings.has_value() == error.empty());
  if (!settings) return 0;
  for (const std::string* url : {&settings->remoteConfigUrl, &settings->databaseUrl, &settings->analyticsUrl,
                                 &settings->webTimeUrl})
    FUZZ_CHECK(ServicesSettings::IsValidAddress(*url));
  for (const char* name : {"ads", "store"})
    if (const nlohmann::json* section = settings->Section(name)) FUZZ_CHECK(section->is_object());
  const nlohmann::json written = Written(*settings);
  const auto again = ServicesSettings::Parse(written.dump(), error);
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(Written(*again) == written);
  return 0;
}
