#include "foundation/clock/DailyTimer.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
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
  if (engine::Preferences::Current().HasKey(LAST_PLAY_TIME_KEY))
    elapsed = now - PlayerPrefX::GetLong(LAST_PLAY_TIME_KEY, now);
  else
    PlayerPrefX::SetLong(LAST_PLAY_TIME_KEY, now);
  // A clock set back before the stored time counts as no time passed.
  if (elapsed < 0) elapsed = 0;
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
  if (currentTime_ <= 0) {
    currentTime_ = totalSecondInADay;
    if (isCanEditLastTimePlay)
      PlayerPrefX::SetLong(LAST_PLAY_TIME_KEY, ToolUtils::GetCurrentUnixTimestampSeconds());
    if (callbackGoToNextDay_) callbackGoToNextDay_();
  }
  currentTime_ -= 1;
  if (callbackUpdate_) callbackUpdate_(ConvertToTimeString(currentTime_));
}
