#pragma once

namespace engine {
class GameObject;
}

// What gameplay asks of the meta-game above it: its badge dots, the settings popup's set-up, the
// store's opening step, the calendar's open request and the daily screens' refreshes. The meta-game
// implements it and the program installs it; with none installed every call does nothing.
class MetaGameLink {
 public:
  virtual ~MetaGameLink() = default;

  // Sets the daily-tasks dot from the task and chest state.
  virtual void BadgeTask() {}
  // Refreshes the puzzle-collection dot from the stored badge flag.
  virtual void BadgeArchive() {}
  // Sets the settings popup on settingDialog to the stored settings before the HUD shows it.
  virtual void SetupSetting(engine::GameObject* /*settingDialog*/) {}
  // The store on storeScreen, just shown: shows the balance at once, then runs the store's opening.
  virtual void ShowStore(engine::GameObject* /*storeScreen*/) {}
  // Takes the calendar's pending open request: true once for each request raised.
  virtual bool TakeCalendarRequest() { return false; }
  // The daily tasks screen on screen, just shown: its refresh, then its bar set to the stored progress.
  virtual void ShowTasks(engine::GameObject* /*screen*/) {}
  // The daily tasks screen's refresh, whether the screen is open or not.
  virtual void RefreshTasks(engine::GameObject* /*screen*/) {}
  // The puzzle collection on screen, just shown: its balance and cards refreshed.
  virtual void ShowAchieve(engine::GameObject* /*screen*/) {}
  // The reward calendar on screen, just shown: recounts the day and fills its views.
  virtual void ShowCalendar(engine::GameObject* /*screen*/) {}

  // The installed link, or one that does nothing.
  static MetaGameLink& Get();
  // Installs link (null: none again). The caller keeps it alive while it is installed.
  static void Install(MetaGameLink* link);
};
