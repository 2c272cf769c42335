#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "gamedata/player/DataAPIController.h"

namespace player_test {

// Records the player data's events while alive, with the stored document at each coin and task event;
// the listeners go when it does, so no test hears another's.
class DataEvents {
 public:
  DataEvents() {
    goldId_ = DataAPIController::onGoldSaved.AddListener([this](int coin) {
      stores.push_back(coin);
      documentAtStore.push_back(engine::Preferences::Current().GetString("PlayerData"));
      if (onStore) onStore();
    });
    taskId_ = DataAPIController::onTaskGoalReached.AddListener([this] {
      ++tasksLit;
      documentAtTask.push_back(engine::Preferences::Current().GetString("PlayerData"));
    });
    tutorialId_ = DataAPIController::onTutorialDone.AddListener([this] { ++tutorialsDone; });
  }
  ~DataEvents() {
    DataAPIController::onGoldSaved.RemoveListener(goldId_);
    DataAPIController::onTaskGoalReached.RemoveListener(taskId_);
    DataAPIController::onTutorialDone.RemoveListener(tutorialId_);
  }
  DataEvents(const DataEvents&) = delete;
  DataEvents& operator=(const DataEvents&) = delete;

  std::vector<int> stores;
  std::vector<std::string> documentAtStore;
  int tasksLit = 0;
  std::vector<std::string> documentAtTask;
  int tutorialsDone = 0;
  std::function<void()> onStore;  // runs inside each coin event

 private:
  int goldId_ = 0;
  int taskId_ = 0;
  int tutorialId_ = 0;
};

}  // namespace player_test
