#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The settings record that holds these rows is filled from the remote settings.
#include "services/config/ConfigValue.h"

namespace OstrevStudio::Scripts::Libs::Ads {

// A row of the interstitial rule: it matches a level number L when Min <= L <= Max and L is a multiple
// of Divider. A Divider of 0 matches nothing.
struct InterShowCondition {
  int32_t Min = 0;
  int32_t Max = 0;
  int32_t Divider = 0;

  bool Matches(int level) const;
  // Whether any row of the list matches; an empty list matches nothing.
  static bool AnyMatches(const std::vector<InterShowCondition>& rows, int level);
  // The built-in rows: levels 10 to 20 every third, 21 to 30 every second, 31 to 99999 every level.
  static std::vector<InterShowCondition> Defaults();
  // The rows of a rule text: a JSON array of objects whose keys "min", "max" and "divider" are matched
  // without regard to case (a missing one reads as 0, others are ignored). None when the text is not
  // such an array or a value is not a whole 32-bit number.
  static std::optional<std::vector<InterShowCondition>> ToObject(std::string_view json);
};

}  // namespace OstrevStudio::Scripts::Libs::Ads
