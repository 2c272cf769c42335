#pragma once
#include "gameplay/link/MetaGameLink.h"

// The meta-game's side of the links below it: gameplay's calls reach the live badge holder and the
// calendar, the settings popup's set-up, the store's opening and the daily screens' refreshes, and the
// player data's events refresh the dots and raise the calendar's request.
class MetaGameScreens : public MetaGameLink {
 public:
  void BadgeTask() override;
  void BadgeArchive() override;
  void SetupSetting(engine::GameObject* settingDialog) override;
  void ShowStore(engine::GameObject* storeScreen) override;
  bool TakeCalendarRequest() override;
  void ShowTasks(engine::GameObject* screen) override;
  void RefreshTasks(engine::GameObject* screen) override;
  void ShowCalendar(engine::GameObject* screen) override;
  void ShowAchieve(engine::GameObject* screen) override;

  // Installs the process-wide links once; later calls do nothing.
  static void Wire();
};
