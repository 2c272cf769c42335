#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "gamedata/player/DataAPIController.h"
#include "gameplay/link/MetaGameLink.h"

namespace level_test {

// Stands in for the meta-game while alive: records the dot refreshes and settings set-ups gameplay asks
// for, lights the task dot and raises the calendar's request from the player data's events, as the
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
  bool TakeCalendarRequest() override {
    const bool requested = calendarRequested;
    calendarRequested = false;
    return requested;
  }

  int taskDotsOn = 0;
  int taskRefreshes = 0;
  int archiveRefreshes = 0;
  std::vector<bool> settingSetups;
  bool calendarRequested = false;

 private:
  int taskId_ = 0;
  int tutorialId_ = 0;
};

}  // namespace level_test
