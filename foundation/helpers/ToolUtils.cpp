/*
 * Gathers stateless helpers for time, delayed calls, text and chance. The two delay functions
 * differ only in the flag they pass to IEWait, which does both the waiting and the call; the rest
 * work from their arguments or from an engine service and don't depend on one another.
 */
#include "foundation/helpers/ToolUtils.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/WallClock.h"
#include "engine/random/Random.h"

const std::chrono::system_clock::time_point ToolUtils::unixTime{};

int64_t ToolUtils::GetCurrentUnixTimestampSeconds() {
  auto since = engine::WallClock::Now() - unixTime;
  return std::chrono::duration_cast<std::chrono::seconds>(since).count();
}

bool ToolUtils::IsInternetAvailable() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

engine::RoutineHandle ToolUtils::DelayFunction(engine::Component* owner, std::function<void()> functionWantDelay,
                                               std::optional<float> timeDelay) {
  // Without an owner there is nothing to run the routine: the handle returned is empty and the
  // action is never called.
  if (!owner) return {};
  return owner->StartRoutine(IEWait(std::move(functionWantDelay), timeDelay, false));
}

engine::RoutineHandle ToolUtils::DelayFunctionRealtime(engine::Component* owner,
                                                       std::function<void()> functionWantDelay,
                                                       std::optional<float> timeDelay) {
  if (!owner) return {};
  return owner->StartRoutine(IEWait(std::move(functionWantDelay), timeDelay, true));
}

// The action is taken by value so that it lives in the coroutine frame during the wait; a
// reference could dangle once the caller has returned.
engine::Routine ToolUtils::IEWait(std::function<void()> functionWantDelay, std::optional<float> timeDelay,
                                  bool isUnscaleTime) {
  if (!timeDelay)
    co_await engine::NextFrame{};
  else if (isUnscaleTime)
    co_await engine::WaitRealSeconds{*timeDelay};
  else
    co_await engine::WaitSeconds{*timeDelay};
  if (functionWantDelay) functionWantDelay();
}

std::vector<int> ToolUtils::SplitStringToArrayInt(const std::string& s, char seperator) {
  std::vector<int> out;
  size_t start = 0;
  // The last part sets start to size + 1, which ends the loop. An empty text or a trailing
  // separator yields one empty part first, dropped by the first != last test.
  while (start <= s.size()) {
    size_t end = s.find(seperator, start);
    if (end == std::string::npos) end = s.size();
    const char* first = s.data() + start;
    const char* last = s.data() + end;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Splitting "1,,7b,-4" on a comma gives 1 and -4: "7b" parses as 7 but leaves ptr short of
    // last.
    if (first != last && ec == std::errc() && ptr == last) out.push_back(value);
    start = end + 1;
  }
  return out;
}

std::string ToolUtils::ConvertIntToTimeString(int timer, const std::string& seperator, bool isShowHour,
                                              bool isShowMinute, bool isShowSec) {
  auto two = [](int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return std::string(buf);
  };
  std::string out;
  // 3725 gives "01:02:05". Minutes wrap at 60 even when hours are hidden, so the same value then
  // reads "02:05".
  if (isShowHour) out += two(timer / 3600) + (isShowMinute ? seperator : "");
  if (isShowMinute) out += two(timer % 3600 / 60) + (isShowSec ? seperator : "");
  if (isShowSec) out += two(timer % 60);
  return out;
}

void ToolUtils::GetTimeHMS(float time, int& h, int& m, int& s, int& ms) {
  s = static_cast<int>(std::floor(time));
  // s must still hold the total seconds while m and h are derived from it. For 3725.5 they start
  // as 3725, 62 and 1; the subtractions then leave s 5 and m 2, and ms is 500.
  m = static_cast<int>(std::floor(s / 60.0f));
  h = static_cast<int>(std::floor(s / 3600.0f));
  s -= 60 * m;
  m -= 60 * h;
  ms = static_cast<int>((time - std::floor(time)) * 1000);
}

bool ToolUtils::TestChance(int chance, int chanceMax) {
  // With chance 30 of 100 the draws 0 to 29 succeed. A chance of 0 never does, and one equal to
  // chanceMax always does.
  return engine::Random::Shared().Range(0, chanceMax) < chance;
}

size_t ToolUtils::CharacterCount(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;  // continuation bytes belong to the character before
  return count;
}
