/*
 * Fills one row of the daily task list, pays its reward and clears it away once the day turns.
 * SetTask copies the task into `record` and shows at most one button. The claim button runs Claim;
 * the ad button goes through WatchAds and SkipWatched and ends in Claim too. Claim updates the
 * stored player data, then has the parent screen redraw its bar and chests from it. Update works
 * from the row's own copy, easing the slider and watching for the new day.
 */
#include "metagame/tasks/TaskItem.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/GameEventTracker.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/SoundFX.h"
#include "foundation/clock/WorldTimeApi.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/ProgressCommit.h"
#include "gamedata/tables/ConfigManager.h"
#include "gamedata/tables/DailyTaskConfig.h"
#include "gamedata/tables/DailyTaskConfigRecord.h"
#include "metagame/screens/RewardedOffer.h"
#include "metagame/tasks/TaskScreen.h"

namespace {

// Starting from 0, one claim reaches the first chest at 20, three reach 60 and five reach 100, so
// a change here must be matched with the chest thresholds in TaskScreen.cpp.
constexpr int kClaimProgress = 20;

void SetShown(const engine::Ref<AnimatedButton>& button, bool shown) {
  if (AnimatedButton* b = button.get()) b->gameObject()->SetActive(shown);
}

}  // namespace

// A missing config table and a missing row both come back as nullopt, which the callers turn into
// a reward of 0.
std::optional<int> TaskItem::RewardOf(int taskId) {
  ConfigManager* config = ConfigManager::Instance();
  const DailyTaskConfigRecord* row =
      config && config->dailyTaskConfig ? config->dailyTaskConfig->GetRecordByKeySearch(taskId) : nullptr;
  if (!row) return std::nullopt;
  return row->Claim();
}

void TaskItem::SetTask(const TaskCurrentDaily& task, TaskScreen* taskScreen) {
  parent = taskScreen ? taskScreen->ref<TaskScreen>() : engine::Ref<TaskScreen>{};
  record = task;
  if (engine::Text* label = name.get()) label->SetText(task.name);
  if (engine::Slider* slider = progress.get()) {
    slider->SetMaxValue(static_cast<float>(task.goal));
    slider->SetValue(0);
  }
  // Only the target is set here; Update moves the slider up to it from 0 over the next frames.
  progressValue = task.curProgress;
  if (engine::Text* label = progressLb.get())
    label->SetText(std::to_string(task.curProgress) + "/" + std::to_string(task.goal));
  const std::optional<int> reward = RewardOf(task.id);
  if (!reward) engine::Log::Warning("TaskItem: task id " + std::to_string(task.id) + " has no daily-task row");
  if (engine::Text* label = rewardLb.get()) label->SetText("X" + std::to_string(reward.value_or(0)));

  const bool done = task.curProgress == task.goal;
  // The listeners hold a Ref and look the row up at the tap, so a tap after the row is gone does
  // nothing.
  engine::Ref<TaskItem> self = ref<TaskItem>();
  if (task.isClaim) {
    SetShown(buttonClaim, false);
    SetShown(buttonClaimAd, false);
  } else if (done) {
    SetShown(buttonClaim, true);
    SetShown(buttonClaimAd, false);
    if (AnimatedButton* claim = buttonClaim.get()) {
      claim->interactable = true;
      // The same row is filled again at every refresh of the screen. Without this, listeners would
      // pile up and one tap would run Claim, and pay, several times.
      claim->onClick().RemoveAllListeners();
      claim->onClick().AddListener([self] {
        if (TaskItem* item = self.get()) item->Claim();
      });
    }
  } else {
    SetShown(buttonClaim, false);
    SetShown(buttonClaimAd, true);
    if (AnimatedButton* claim = buttonClaim.get()) claim->interactable = true;
    if (AnimatedButton* ad = buttonClaimAd.get()) {
      ad->onClick().RemoveAllListeners();
      ad->onClick().AddListener([self] {
        if (TaskItem* item = self.get()) item->WatchAds();
      });
    }
  }
}

void TaskItem::Claim() {
  GameEventTracker::LogTaskClaim();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneHit(SoundFX::ClaimDailyTask);
  SetShown(buttonClaim, false);
  SetShown(buttonClaimAd, false);
  TaskCurrentDaily& task = record;
  // Update reads this copy, not the stored list, to decide when the row goes, so it has to be
  // marked as well as the stored task.
  task.isClaim = true;
  DataAPIController* data = DataAPIController::Instance();
  if (!data) return;
  {
    // Paid, marked and counted together: a kill cannot pay a task twice or lose its claim.
    ProgressCommit commit;
    data->AddGold(RewardOf(task.id).value_or(0));
    data->ClaimTaskDaily(task.id);
    data->UpdateTaskComplete(task.id);
    data->SetProgressDaily(kClaimProgress);
  }
  // Runs after the commit block has closed, because the bar and chests are drawn from the stored
  // progress that the block has just raised.
  if (TaskScreen* screen = static_cast<const engine::Ref<TaskScreen>&>(parent).get()) screen->SetupProgressBar();
}

void TaskItem::WatchAds() {
  engine::Ref<TaskItem> self = ref<TaskItem>();
  RewardedOffer::Request([self] {
    if (TaskItem* item = self.get()) item->SkipWatched();
  });
}

void TaskItem::SkipWatched() {
  engine::Slider* slider = progress.get();
  TaskCurrentDaily& task = record;
  // SetTask put the goal in the slider's maximum; the record's goal stands in when the row has no
  // slider.
  const int goal = slider ? static_cast<int>(slider->maxValue()) : task.goal;
  progressValue = goal;
  task.curProgress = goal;
  // Lives until SkipWatched returns, so the raised goal and everything Claim writes fall within
  // its scope.
  ProgressCommit commit;
  if (DataAPIController* data = DataAPIController::Instance()) {
    // The stored task reaches its goal too, so the claimed task reads complete.
    std::vector<TaskCurrentDaily> tasks = data->getCurrentTaskDaily();
    for (TaskCurrentDaily& stored : tasks)
      if (stored.id == task.id) stored.curProgress = goal;
    data->UpdateCurrentTaskDaily(tasks);
  }
  Claim();
}

// The object is only deactivated, never destroyed, so SetListTask can fill and show the row again.
void TaskItem::OnDestroySelf() {
  if (DataAPIController* data = DataAPIController::Instance()) {
    std::vector<TaskCurrentDaily> tasks = data->getCurrentTaskDaily();
    const int id = static_cast<const TaskCurrentDaily&>(record).id;
    auto it = std::find_if(tasks.begin(), tasks.end(), [id](const TaskCurrentDaily& t) { return t.id == id; });
    if (it != tasks.end()) tasks.erase(it);
    data->UpdateCurrentTaskDaily(tasks);
  }
  gameObject()->SetActive(false);
}

void TaskItem::Update() {
  const TaskCurrentDaily& task = record;
  WorldTimeApi* clock = WorldTimeApi::Instance();
  if (task.isClaim && clock && clock->DayPass()) {
    OnDestroySelf();
    return;
  }
  if (engine::Slider* slider = progress.get()) {
    // The share of the remaining gap to close this frame. At 0.02 s a frame it is 0.1, so a slider
    // at 0 with target 10 moves to 1, then 1.9. A frame of 0.2 s or longer clamps to 1 and lands
    // on the target instead of overshooting.
    const float t = std::clamp(engine().time().deltaTime() * kEaseRate, 0.0f, 1.0f);
    const float value = slider->value();
    slider->SetValue(value + (static_cast<float>(progressValue) - value) * t);
  }
}
