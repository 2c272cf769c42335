#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gamedata/player/TaskCurrentDaily.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine
class AnimatedButton;
class TaskScreen;

// One row of the daily tasks screen: the task's name, an eased progress slider, "cur/goal", the coin
// reward and one button: claim (goal reached), skip by rewarded ad (in progress) or none (claimed).
// A claimed task's row removes the task and hides itself once a new day has begun. Main thread only.
class TaskItem : public engine::Component {
  ENGINE_COMPONENT(TaskItem)

 public:
  static constexpr float kEaseRate = 5;  // slider easing per second

  // --- set in the scene
  engine::Ref<engine::Text> name;
  engine::Ref<engine::Slider> progress;
  engine::Ref<engine::Text> progressLb;
  engine::Ref<engine::Text> rewardLb;
  engine::Ref<AnimatedButton> buttonClaim;
  engine::Ref<AnimatedButton> buttonClaimAd;
  engine::Ref<AnimatedButton> closeBtn;  // not touched by code

  // --- state
  engine::PlayState<engine::Ref<TaskScreen>> parent;
  engine::PlayState<TaskCurrentDaily> record;  // the task shown, as stored when the row was filled
  engine::PlayState<int> progressValue;       // what the slider eases toward

  // Fills the row from the task; the slider starts at 0 and eases up. A task id with no design-table
  // row shows "X0", pays 0 and logs a line.
  void SetTask(const TaskCurrentDaily& task, TaskScreen* taskScreen);
  // Reports "task_claim", plays the claim sound, hides the buttons, then in one commit pays the row's
  // coins, marks the task claimed and completed and adds 20 to the chest progress; the bar follows.
  void Claim();
  // Asks for a rewarded ad; SkipWatched runs when it is watched to the end.
  void WatchAds();
  // Sets the task's progress to its goal (stored too), then Claim.
  void SkipWatched();
  // Removes the first stored task with this row's id and hides the row.
  void OnDestroySelf();
  // The coin reward of a task id: its design-table row's claim; none without a row.
  static std::optional<int> RewardOf(int taskId);

 protected:
  void Update() override;
};
