#pragma once
#include <string>

// The general analytics catalogue and its entry into the event sink. Static; main thread only. Until
// the sink lands, an event is only written to the debug log as "OstLogEvent: " and its name.
class GeneralGameEventTracker {
 public:
  // Sends the event without parameters.
  static void LogEvent(const std::string& eventName);
};
