#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "gamedata/player/DataAPIController.h"
#include "gameplay/link/MetaGameLink.h"

namespace level_test {

// Stands in for the meta-game while alive: records the dot refreshes, settings set-ups and screen
// refreshes gameplay asks for, lights the task dot and raises the calendar's request from the player data's events, as the
// real screens do.
class RecordingMetaGame : public MetaGameLink {
 public:
  RecordingMetaGame() {
    MetaGameLink::Install(this);
    taskId_ = DataAPIController::onTaskGoalReached.AddListener([this] { ++taskDotsOn; });
    tutorialId_ = DataAPIController::onTutorialDone.AddListener([this] { calendarRequested = true; });
  }
  ~RecordingMetaGame() override {
    MetaGameLink::Install(nullptr);
    DataAPIController::onTaskGoalReached.RemoveListener(taskId_);
    DataAPIController::onTutorialDone.RemoveListener(tutorialId_);
  }
  RecordingMetaGame(const RecordingMetaGame&) = delete;
  RecordingMetaGame& operator=(const RecordingMetaGame&) = delete;

  void BadgeTask() override { ++taskRefreshes; }
  void BadgeArchive() override { ++archiveRefreshes; }
  // Whether the popup already showed at each set-up.
  void SetupSetting(engine::GameObject* settingDialog) override {
    settingSetups.push_back(settingDialog && settingDialog->activeSelf());
  }
  // The screen refreshes asked for: what, on which screen, and whether it showed then.
  void ShowTasks(engine::GameObject* screen) override { Screen("show tasks", screen); }
  void RefreshTasks(engine::GameObject* screen) override { Screen("refresh tasks", screen); }
  void ShowCalendar(engine::GameObject* screen) override { Screen("show calendar", screen); }
  void Screen(const std::string& what, engine::GameObject* screen) {
    screenCalls.push_back(what + " " + (screen ? screen->name() : "none") +
                          (screen && screen->activeSelf() ? " shown" : " hidden"));
  }
  bool TakeCalendarRequest() override {
    const bool requested = calendarRequested;
    calendarRequested = false;
    return requested;
  }

  int taskDotsOn = 0;
  int taskRefreshes = 0;
  int archiveRefreshes = 0;
  std::vector<bool> settingSetups;
  std::vector<std::string> screenCalls;
  bool calendarRequested = false;

 private:
  int taskId_ = 0;
  int tutorialId_ = 0;
};

}  // namespace level_test
