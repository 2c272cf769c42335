#include "metagame/calendar/DailyRewardSreen.h"

void DailyRewardSreen::OnShowNewDay() { show = true; }
