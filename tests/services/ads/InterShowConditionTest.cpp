/*
 * Checks how InterShowCondition matches a level against a row, first on a table of extreme and
 * ordinary rows built by hand, then on one extreme row sent through the JSON parser and
 * AnyMatches.
 */
#include <gtest/gtest.h>

#include <limits>

#include "services/ads/InterShowCondition.h"

using OstrevStudio::Scripts::Libs::Ads::InterShowCondition;

namespace {

constexpr int kLowest = std::numeric_limits<int>::min();
constexpr int kHighest = std::numeric_limits<int>::max();

// Rows from the remote rule text may hold any 32-bit numbers: matching must answer, never trap.
TEST(InterShowConditionTest, ExtremeRowsMatchWithoutOverflow) {
  struct Case {
    InterShowCondition row;
    int level;
    bool matches;
  };
  // The level itself must divide by Divider, not its distance from Min: 12 matches 10..20 / 3
  // although 12 - 10 = 2. 21 divides too but lies past Max. A Divider of 0 gives no match, even at
  // level 0.
  const Case cases[] = {
      {{kLowest, 0, -1}, kLowest, true},  // the lowest number over -1 overflowed an int
      {{kLowest, kHighest, -1}, 7, true},
      {{kLowest, kHighest, kLowest}, kLowest, true},
      {{kLowest, kHighest, kLowest}, kHighest, false},
      {{kLowest, kHighest, kHighest}, kHighest, true},
      {{kLowest, kHighest, 0}, 0, false},
      {{10, 20, 3}, 12, true},
      {{10, 20, 3}, 21, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.row.Matches(c.level), c.matches) << c.row.Min << ".." << c.row.Max << " / " << c.row.Divider
                                                 << " at " << c.level;
  }
  const auto rows = InterShowCondition::ToObject(R"([{"min": -2147483648, "max": 0, "divider": -1}])");
  ASSERT_TRUE(rows.has_value());
  EXPECT_TRUE(InterShowCondition::AnyMatches(*rows, kLowest));
}

}  // namespace
