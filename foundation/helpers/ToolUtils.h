#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {
class Component;
}

// Static helpers shared by the game: Unix time, reachability, delayed calls, small list and text helpers.
class ToolUtils {
 public:
  // 1970-01-01 00:00:00 UTC.
  static const std::chrono::system_clock::time_point unixTime;

  // Whole seconds since unixTime by the wall clock, the fraction cut off toward zero.
  static int64_t GetCurrentUnixTimestampSeconds();
  // True unless the device reports the network as not reachable.
  static bool IsInternetAvailable();

  // Runs the action after timeDelay seconds of game time, or on the next frame when no delay is given,
  // as a routine owned by owner: it is dropped when owner's object is deactivated or destroyed, or when
  // owner stops its routines. A null action only waits.
  static engine::RoutineHandle DelayFunction(engine::Component* owner, std::function<void()> functionWantDelay,
                                             std::optional<float> timeDelay = std::nullopt);
  // As DelayFunction, in real time.
  static engine::RoutineHandle DelayFunctionRealtime(engine::Component* owner,
                                                     std::function<void()> functionWantDelay,
                                                     std::optional<float> timeDelay = std::nullopt);
  // The routine behind both: waits (real time when isUnscaleTime), then runs the action once.
  static engine::Routine IEWait(std::function<void()> functionWantDelay, std::optional<float> timeDelay,
                                bool isUnscaleTime = false);

  // Splits on one character, drops empty parts and parts that are not whole 32-bit numbers.
  static std::vector<int> SplitStringToArrayInt(const std::string& s, char seperator);

  // "HH<sep>MM<sep>SS" with the parts chosen; the separator follows hours only when minutes are shown
  // and minutes only when seconds are shown.
  static std::string ConvertIntToTimeString(int timer, const std::string& seperator = ":", bool isShowHour = true,
                                            bool isShowMinute = true, bool isShowSec = true);
  static void GetTimeHMS(float time, int& h, int& m, int& s, int& ms);
  // A uniform integer in [0, chanceMax) is below chance.
  static bool TestChance(int chance, int chanceMax = 100);
  // Characters of a UTF-8 text (code points; a malformed byte counts as one).
  static size_t CharacterCount(const std::string& text);

  // The first occurrences, in the order in which they first appear.
  template <class T>
  static std::vector<T> RemoveDuplicates(const std::vector<T>& source) {
    std::vector<T> out;
    for (const T& item : source) {
      bool seen = false;
      for (const T& kept : out)
        if (kept == item) {
          seen = true;
          break;
        }
      if (!seen) out.push_back(item);
    }
    return out;
  }
};
