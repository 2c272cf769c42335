#include "foundation/analytics/GeneralGameEventTracker.h"

#include "engine/log/Log.h"

void GeneralGameEventTracker::LogEvent(const std::string& eventName) {
  engine::Log::Info("OstLogEvent: " + eventName);
}
