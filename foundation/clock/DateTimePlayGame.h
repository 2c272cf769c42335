#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

// The time since the very first launch. The component stores the first launch's Unix time under
// "DateInitialized" when it is created and finds none; the static queries measure from that moment to
// the time of the first query of the process, so their answers do not change within a run. A stored
// first launch that is unreadable (UnixStamp) counts as a fresh start: the component stores the
// current time in its place, and until then the queries measure from their own first query.
// Main thread only.
class DateTimePlayGame : public engine::Component {
  ENGINE_COMPONENT(DateTimePlayGame)

 public:
  static constexpr const char* DATE_INIT_KEY = "DateInitialized";
  static constexpr int64_t totalSecondInADay = 86400;
  static constexpr int64_t totalSecondInAHour = 3600;
  static constexpr int64_t totalSecondInAMinute = 60;

  // Whole days, hours and minutes from the first launch to the first query of the process (0 when the
  // first launch was never stored).
  static int GetDaysPassed();
  static int GetHoursPassed();
  static int GetMinutesPassed();
  // The same span as days, hours and minutes: "<d>d<h>h<m>m".
  static std::string GetTimePassed();

  // Forgets the values taken by the first query, as a new process would (tests).
  static void ResetProcessState();

 protected:
  void Awake() override;

 private:
  // Takes `now` and the stored first launch on the process's first query.
  static void InitDate();
  static int64_t Passed();
  // Passed() in whole units of unitSeconds, held within an int.
  static int WholeUnits(int64_t unitSeconds);

  static inline int64_t firstTimePlay_ = 0;
  static inline int64_t now_ = 0;
  static inline bool isInitDate_ = false;
};
