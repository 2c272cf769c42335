/*
 * Keeps a 24-hour countdown going across runs: OnEnable rebuilds the remaining seconds from the
 * stored Unix time, and FixedUpdate lowers them by one per tick of the game clock. Between those
 * points the wall clock is read only to stamp a new period.
 */
#include "foundation/clock/DailyTimer.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "foundation/clock/UnixStamp.h"
#include "foundation/helpers/PlayerPrefX.h"
#include "foundation/helpers/ToolUtils.h"

void DailyTimer::SetCallbacksUpdateTime(std::function<void(const std::string&)> CallbackUpdate,
                                        std::function<void()> CallbackGoToNextDay) {
  callbackUpdate_ = std::move(CallbackUpdate);
  callbackGoToNextDay_ = std::move(CallbackGoToNextDay);
}

std::string DailyTimer::ConvertToTimeString(int timer) {
  char text[48];
  std::snprintf(text, sizeof text, "%02d : %02d : %02d", timer / 3600, timer % 3600 / 60, timer % 60);
  return text;
}

void DailyTimer::OnEnable() {
  const int64_t now = ToolUtils::GetCurrentUnixTimestampSeconds();
  int64_t elapsed = 0;
  if (!engine::Preferences::Current().HasKey(LAST_PLAY_TIME_KEY))
    PlayerPrefX::SetLong(LAST_PLAY_TIME_KEY, now);
  else if (std::optional<int64_t> last = UnixStamp::Read(LAST_PLAY_TIME_KEY))
    elapsed = std::max<int64_t>(now - *last, 0);  // a clock set back before it: no time passed
  else
    elapsed = totalSecondInADay;  // unreadable: a new day, and a new period from now
  // With 200000 seconds elapsed, r is 27200 and 59200 seconds remain. The stamp then moves to now
  // - r, the start of the running period, so that a later activation finds the same remainder.
  const int64_t r = elapsed % totalSecondInADay;
  currentTime_ = static_cast<int>(totalSecondInADay - r);
  if (elapsed >= totalSecondInADay) {
    if (isCanEditLastTimePlay) PlayerPrefX::SetLong(LAST_PLAY_TIME_KEY, now - r);
    if (callbackGoToNextDay_) callbackGoToNextDay_();
  }
}

void DailyTimer::FixedUpdate() {
  const int64_t nowUs = engine().time().fixedTimeUs();
  if (nowUs < countTimeNextUpdate_ * 1000000) return;
  countTimeNextUpdate_ = nowUs / 1000000 + 1;
  // The tick after "00 : 00 : 00" refills the count, and the decrement below makes that same tick
  // show "23 : 59 : 59".
  if (currentTime_ <= 0) {
    currentTime_ = totalSecondInADay;
    if (isCanEditLastTimePlay)
      PlayerPrefX::SetLong(LAST_PLAY_TIME_KEY, ToolUtils::GetCurrentUnixTimestampSeconds());
    if (callbackGoToNextDay_) callbackGoToNextDay_();
  }
  currentTime_ -= 1;
  if (callbackUpdate_) callbackUpdate_(ConvertToTimeString(currentTime_));
}
