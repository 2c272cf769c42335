#pragma once
#include <cstdint>
#include <vector>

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
};

}  // namespace OstrevStudio::Scripts::Libs::Ads
