/*
 * Overlays remote values on the ad settings in place, touching a field only when its key is
 * present with the expected type. The managers hold a reference to the same record, so an update
 * counts from their next check without a restart.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "services/ads/AdsManager.h"

using OstrevStudio::Scripts::Libs::Ads::InterShowCondition;

void AdsManager::AdsConfigs::UpdateAdConfigData(const ConfigData& adConfigData) {
  auto find = [&](const char* key) -> const ConfigValue* {
    auto it = adConfigData.find(key);
    return it == adConfigData.end() ? nullptr : &it->second;
  };
  if (const ConfigValue* v = find("inter_period"); v && v->AsLong()) InterPeriod = *v->AsLong();
  // The setting is 64-bit; the gate compares its low 32 bits.
  if (const ConfigValue* v = find("min_fps_show_inter"); v && v->AsLong())
    MinFpsShowInter = static_cast<int32_t>(static_cast<uint32_t>(*v->AsLong()));
  if (const ConfigValue* v = find("enable_banner"); v && v->AsBool()) EnableBanner = *v->AsBool();
  if (const ConfigValue* v = find("enable_inter"); v && v->AsBool()) EnableInter = *v->AsBool();
  if (const ConfigValue* v = find("enable_reward"); v && v->AsBool()) EnableReward = *v->AsBool();
  if (const ConfigValue* v = find("enable_open_ads"); v && v->AsBool()) EnableOpenAds = *v->AsBool();
  const ConfigValue* rules = find("inter_show_condition");
  // The rules are read last, so this return skips no other field.
  if (!rules || !rules->AsText()) return;
  // Parsing fills a separate list that is moved in only on success. The text "[]" succeeds with no
  // rows, and so clears the list.
  if (std::optional<std::vector<InterShowCondition>> rows = InterShowCondition::ToObject(*rules->AsText()))
    InterShowConditions = std::move(*rows);
  else
    engine::Log::Warning("AdsConfigs: \"inter_show_condition\" is not a list of rules; the previous rules stay");
}
