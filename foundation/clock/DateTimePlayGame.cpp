/*
 * Measures the span from the stored first launch to a moment frozen at the first query. The
 * queries go through Passed, which has InitDate fill the shared static values once. A query made
 * before Awake has stored a stamp therefore fixes the span at zero until ResetProcessState.
 */
#include "foundation/clock/DateTimePlayGame.h"

#include <algorithm>
#include <limits>

#include "foundation/clock/UnixStamp.h"
#include "foundation/helpers/PlayerPrefX.h"
#include "foundation/helpers/ToolUtils.h"

void DateTimePlayGame::Awake() {
  // Missing or unreadable: a fresh start from now.
  if (!UnixStamp::Read(DATE_INIT_KEY))
    PlayerPrefX::SetLong(DATE_INIT_KEY, ToolUtils::GetCurrentUnixTimestampSeconds());
}

void DateTimePlayGame::InitDate() {
  if (isInitDate_) return;
  now_ = ToolUtils::GetCurrentUnixTimestampSeconds();
  firstTimePlay_ = UnixStamp::Read(DATE_INIT_KEY).value_or(now_);
  isInitDate_ = true;
}

int64_t DateTimePlayGame::Passed() {
  InitDate();
  return now_ - firstTimePlay_;
}

int DateTimePlayGame::WholeUnits(int64_t unitSeconds) {
  // A first launch thousands of years ahead (the device clock far off) gives minutes beyond an int.
  return static_cast<int>(std::clamp<int64_t>(Passed() / unitSeconds, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

// Each of these three gives the whole span in its own unit, not a remainder: 90000 seconds are 1
// day, 25 hours or 1500 minutes.
int DateTimePlayGame::GetDaysPassed() { return WholeUnits(totalSecondInADay); }
int DateTimePlayGame::GetHoursPassed() { return WholeUnits(totalSecondInAHour); }
int DateTimePlayGame::GetMinutesPassed() { return WholeUnits(totalSecondInAMinute); }

std::string DateTimePlayGame::GetTimePassed() {
  const int d = static_cast<int32_t>(Passed());
  const int day = static_cast<int>(totalSecondInADay), hour = static_cast<int>(totalSecondInAHour);
  const int minute = static_cast<int>(totalSecondInAMinute);
  // Each remainder feeds the next unit: 93784 seconds give 1 day, then 7384 give 2 hours, then 184
  // give 3 minutes, so "1d2h3m".
  return std::to_string(d / day) + "d" + std::to_string(d % day / hour) + "h" +
         std::to_string(d % day % hour / minute) + "m";
}

void DateTimePlayGame::ResetProcessState() {
  firstTimePlay_ = 0;
  now_ = 0;
  isInitDate_ = false;
}
