#include "services/ads/InterShowCondition.h"

namespace OstrevStudio::Scripts::Libs::Ads {

bool InterShowCondition::Matches(int level) const {
  if (Divider == 0) return false;
  return Min <= level && level <= Max && level % Divider == 0;
}

bool InterShowCondition::AnyMatches(const std::vector<InterShowCondition>& rows, int level) {
  for (const InterShowCondition& row : rows)
    if (row.Matches(level)) return true;
  return false;
}

std::vector<InterShowCondition> InterShowCondition::Defaults() {
  return {{10, 20, 3}, {21, 30, 2}, {31, 99999, 1}};
}

}  // namespace OstrevStudio::Scripts::Libs::Ads
