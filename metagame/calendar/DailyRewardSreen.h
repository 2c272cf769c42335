#pragma once
#include "engine/core/Component.h"

// The seven-day reward calendar screen. Only its open request is built so far.
class DailyRewardSreen : public engine::Component {
  ENGINE_COMPONENT(DailyRewardSreen)

 public:
  // The pending request to open the calendar; the HUD clears it when it opens the calendar.
  static inline bool show = false;

  // Raises the open request.
  static void OnShowNewDay();
};
