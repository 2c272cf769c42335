#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gamedata/player/DataAPIController.h"
#include "gameplay/hud/HudScreen.h"
#include "gameplay/hud/UIGamePlay.h"

namespace level_test {

// Stands in for the meta-game while alive: hands the HUD recording screens that record the steps the
// HUD asks of them, counts the dot refreshes the player data's events ask for, and raises the
// calendar's request from the tutorial's end, as the real screens do.
class RecordingMetaGame {
 public:
  RecordingMetaGame() {
    taskId_ = DataAPIController::onTaskGoalReached.AddListener([this] { ++taskDotsOn; });
    tutorialId_ = DataAPIController::onTutorialDone.AddListener([this] { calendarRequested = true; });
    badgeId_ = DataAPIController::onBadgeSaved.AddListener([this](int index) {
      if (index == 3) ++archiveRefreshes;
    });
  }
  ~RecordingMetaGame() {
    DataAPIController::onTaskGoalReached.RemoveListener(taskId_);
    DataAPIController::onTutorialDone.RemoveListener(tutorialId_);
    DataAPIController::onBadgeSaved.RemoveListener(badgeId_);
  }
  RecordingMetaGame(const RecordingMetaGame&) = delete;
  RecordingMetaGame& operator=(const RecordingMetaGame&) = delete;

  // Hands hud a recording screen for each screen it opens, with the objects it holds now.
  void HandTo(UIGamePlay& hud) {
    hud.screens.dailyTask = Make(Kind::Tasks, hud.dailyTaskScreen);
    hud.screens.store = Make(Kind::Store, hud.storeScreen);
    hud.screens.achieve = Make(Kind::Achieve, hud.achieveScreen);
    hud.screens.setting = Make(Kind::Setting, hud.settingDialog);
    hud.screens.dailyReward = Make(Kind::Calendar, hud.dailyRewardScreen);
  }

  int taskDotsOn = 0;        // the task dot lit by a task at its goal
  int taskRefreshes = 0;     // the task dot refreshed before the task screen shows
  int archiveRefreshes = 0;  // the collection's dot refreshed by a saved flag
  std::vector<bool> settingSetups;  // whether the popup already showed at each set-up
  // The screens' refreshes asked for: what, on which screen, and whether it showed then.
  std::vector<std::string> screenCalls;
  bool calendarRequested = false;

 private:
  enum class Kind { Tasks, Store, Achieve, Setting, Calendar };

  // Each kind records the steps its real screen has.
  class Screen : public HudScreen {
   public:
    Screen(RecordingMetaGame& owner, Kind kind, engine::Ref<engine::GameObject> object)
        : owner_(owner), kind_(kind), object_(std::move(object)) {}

    void BeforeShow() override {
      if (kind_ == Kind::Tasks) {
        ++owner_.taskRefreshes;
        Record("task dot");
      }
      if (kind_ == Kind::Setting) owner_.settingSetups.push_back(object_ && object_->activeSelf());
    }
    void Shown() override {
      if (kind_ == Kind::Tasks) Record("show tasks");
      if (kind_ == Kind::Store) Record("show store");
      if (kind_ == Kind::Achieve) Record("show puzzles");
      if (kind_ == Kind::Calendar) Record("show calendar");
    }
    void Refresh() override {
      if (kind_ == Kind::Tasks) Record("refresh tasks");
    }
    bool TakeOpenRequest() override {
      if (kind_ != Kind::Calendar) return false;
      const bool requested = owner_.calendarRequested;
      owner_.calendarRequested = false;
      return requested;
    }

   private:
    void Record(const std::string& what) {
      engine::GameObject* o = object_.get();
      owner_.screenCalls.push_back(what + " " + (o ? o->name() : "none") +
                                   (o && o->activeSelf() ? " shown" : " hidden"));
    }
    RecordingMetaGame& owner_;
    Kind kind_;
    engine::Ref<engine::GameObject> object_;
  };

  engine::Ref<HudScreen> Make(Kind kind, const engine::Ref<engine::GameObject>& object) {
    auto screen = std::make_shared<Screen>(*this, kind, object);
    screens_.push_back(screen);
    return engine::Ref<HudScreen>(std::shared_ptr<HudScreen>(screen));
  }

  std::vector<std::shared_ptr<Screen>> screens_;
  int taskId_ = 0;
  int tutorialId_ = 0;
  int badgeId_ = 0;
};

}  // namespace level_test
