/*
 * Checks the text of the countdown to local midnight against a table of fixed times, with no
 * engine or clock involved.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "foundation/clock/MidnightCountdown.h"

namespace {

TEST(MidnightCountdownTest, FieldsCountDownToMidnightWithSixtyAtSecondZero) {
  using namespace std::chrono;
  const local_days day = local_days{2022y / October / 18};
  struct Case {
    LocalDateTime at;
    const char* text;
  };
  // At 10:20:00 the fields are 23 - 10 = 13, 59 - 20 = 39 and 60 - 0 = 60; the seconds run from 60
  // down to 1 and never show 00.
  const Case cases[] = {
      {day + 10h + 20min, "13:39:60"},
      {day + 23h + 59min + 59s, "00:00:01"},
      {day, "23:59:60"},
      {day + 9h + 5min + 7s + 999ms, "14:54:53"},  // a fraction is cut off
  };
  for (const Case& c : cases) EXPECT_EQ(MidnightCountdown::Text(c.at), c.text);
}

}  // namespace
