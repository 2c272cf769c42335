/*
 * Keeps keys and numbers in insertion order and converts them to and from JSON. Both directions
 * use the ordered JSON type, so the order survives a round trip. FromJson rebuilds the list
 * through Set and gives up on the whole text at the first unfit entry.
 */
#include "services/database/DataUserLevel.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/json/JsonDepth.h"

namespace OstrevStudio::Scripts {

void DataUserLevel::Set(const std::string& key, int32_t value) {
  for (auto& entry : levels)
    if (entry.first == key) {
      entry.second = value;
      return;
    }
  levels.emplace_back(key, value);
}

std::string DataUserLevel::ToJson() const {
  nlohmann::ordered_json entries = nlohmann::ordered_json::object();
  for (const auto& [key, value] : levels) entries[key] = value;
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  record["levels"] = std::move(entries);
  return record.dump();
}

std::optional<DataUserLevel> DataUserLevel::FromJson(std::string_view text) {
  nlohmann::ordered_json record = engine::JsonDepth::ParseOrdered(text);
  if (!record.is_object()) return std::nullopt;
  auto it = record.find("levels");
  if (it == record.end() || !it->is_object()) return std::nullopt;
  DataUserLevel out;
  for (const auto& [key, value] : it->items()) {
    if (!value.is_number_integer()) return std::nullopt;
    // Non-negative numbers are parsed as unsigned and must be compared as such:
    // 18446744073709551615 read as int64_t would become -1 and pass the range test.
    if (value.is_number_unsigned() ? value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                   : (value.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                      value.get<int64_t>() > std::numeric_limits<int32_t>::max()))
      return std::nullopt;
    out.Set(key, static_cast<int32_t>(value.get<int64_t>()));
  }
  return out;
}

}  // namespace OstrevStudio::Scripts
