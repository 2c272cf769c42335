// The interstitial rule text from the remote settings: any text is refused or read as rows, which write
// back to a text that reads as the same rows, and whose matching never faults on any level number.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "fuzz/FuzzCheck.h"
#include "services/ads/InterShowCondition.h"

using OstrevStudio::Scripts::Libs::Ads::InterShowCondition;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto rows = InterShowCondition::ToObject(fuzz::Text(data, size));
  if (!rows) return 0;
  nlohmann::json written = nlohmann::json::array();
  for (const auto& row : *rows) written.push_back({{"min", row.Min}, {"max", row.Max}, {"divider", row.Divider}});
  const auto again = InterShowCondition::ToObject(written.dump());
  FUZZ_CHECK(again.has_value() && again->size() == rows->size());
  constexpr int kLow = std::numeric_limits<int>::min();
  constexpr int kHigh = std::numeric_limits<int>::max();
  for (size_t i = 0; i < rows->size(); ++i) {
    const InterShowCondition& row = (*rows)[i];
    const InterShowCondition& back = (*again)[i];
    FUZZ_CHECK(row.Min == back.Min && row.Max == back.Max && row.Divider == back.Divider);
    for (const int level : {kLow, kHigh, 0, 1, row.Min, row.Max, row.Divider}) {
      const bool matches = row.Matches(level);
      FUZZ_CHECK(!matches || (row.Divider != 0 && row.Min <= level && level <= row.Max));
      if (matches) FUZZ_CHECK(InterShowCondition::AnyMatches(*rows, level));
    }
  }
  return 0;
}
