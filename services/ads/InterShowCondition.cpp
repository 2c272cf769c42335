/*
 * Tests level numbers against the interstitial rules and reads such rules from JSON text. Reading
 * is all or nothing: one bad row drops the whole list, which lets the caller keep its previous
 * rows.
 */
#include "services/ads/InterShowCondition.h"

#include <cctype>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/json/JsonDepth.h"

namespace OstrevStudio::Scripts::Libs::Ads {

// Both bounds are included: the row {10, 20, 3} matches 12, 15 and 18, but not 10, since 10 % 3 is
// 1.
bool InterShowCondition::Matches(int level) const {
  // A remainder by zero is undefined, so this test must come first.
  if (Divider == 0) return false;
  // Widened: the lowest level number over a divider of -1 overflows an int.
  return Min <= level && level <= Max && static_cast<int64_t>(level) % Divider == 0;
}

bool InterShowCondition::AnyMatches(const std::vector<InterShowCondition>& rows, int level) {
  for (const InterShowCondition& row : rows)
    if (row.Matches(level)) return true;
  return false;
}

std::vector<InterShowCondition> InterShowCondition::Defaults() {
  return {{10, 20, 3}, {21, 30, 2}, {31, 99999, 1}};
}

namespace {

// Only a is folded, so b must be given in lower case. Both must end together: "mi" and "minx"
// differ from "min".
bool SameNoCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return i == a.size() && !b[i];
}

}  // namespace

std::optional<std::vector<InterShowCondition>> InterShowCondition::ToObject(std::string_view json) {
  nlohmann::json rules = engine::JsonDepth::Parse(json);
  if (!rules.is_array()) return std::nullopt;
  std::vector<InterShowCondition> rows;
  rows.reserve(rules.size());
  for (const nlohmann::json& rule : rules) {
    if (!rule.is_object()) return std::nullopt;
    InterShowCondition row;
    // Keys differing only in case share a field; items come in sorted order, so "min" overrides
    // "MIN".
    for (const auto& [key, value] : rule.items()) {
      int32_t* field = SameNoCase(key, "min")       ? &row.Min
                       : SameNoCase(key, "max")     ? &row.Max
                       : SameNoCase(key, "divider") ? &row.Divider
                                                    : nullptr;
      // Skipped before the type test, so an unknown key may hold any value.
      if (!field) continue;
      // A number written as 3.0 is a float to the parser and is refused.
      if (!value.is_number_integer()) return std::nullopt;
      const auto number = value.get<int64_t>();
      // A value above the 64-bit signed maximum wraps in number: 18446744073709551615 would read
      // as -1 and pass the range test below.
      if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return std::nullopt;
      if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        return std::nullopt;
      *field = static_cast<int32_t>(number);
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace OstrevStudio::Scripts::Libs::Ads
