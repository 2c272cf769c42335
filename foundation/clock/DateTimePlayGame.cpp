#include "foundation/clock/DateTimePlayGame.h"

#include "engine/prefs/Preferences.h"
#include "foundation/helpers/PlayerPrefX.h"
#include "foundation/helpers/ToolUtils.h"

void DateTimePlayGame::Awake() {
  if (!engine::Preferences::Current().HasKey(DATE_INIT_KEY))
    PlayerPrefX::SetLong(DATE_INIT_KEY, ToolUtils::GetCurrentUnixTimestampSeconds());
}

void DateTimePlayGame::InitDate() {
  if (isInitDate_) return;
  now_ = ToolUtils::GetCurrentUnixTimestampSeconds();
  firstTimePlay_ = PlayerPrefX::GetLong(DATE_INIT_KEY, now_);
  isInitDate_ = true;
}

int64_t DateTimePlayGame::Passed() {
  InitDate();
  return now_ - firstTimePlay_;
}

int DateTimePlayGame::GetDaysPassed() { return static_cast<int>(Passed() / totalSecondInADay); }
int DateTimePlayGame::GetHoursPassed() { return static_cast<int>(Passed() / totalSecondInAHour); }
int DateTimePlayGame::GetMinutesPassed() { return static_cast<int>(Passed() / totalSecondInAMinute); }

std::string DateTimePlayGame::GetTimePassed() {
  const int d = static_cast<int32_t>(Passed());
  const int day = static_cast<int>(totalSecondInADay), hour = static_cast<int>(totalSecondInAHour);
  const int minute = static_cast<int>(totalSecondInAMinute);
  return std::to_string(d / day) + "d" + std::to_string(d % day / hour) + "h" +
         std::to_string(d % day % hour / minute) + "m";
}

void DateTimePlayGame::ResetProcessState() {
  firstTimePlay_ = 0;
  now_ = 0;
  isInitDate_ = false;
}
