#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "gameplay/hud/HudScreen.h"
#include "metagame/screens/BaseScreen.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine
class AnimatedButton;
class BoxDaily;
class TaskItem;

// The daily tasks screen: the day's tasks (at most as many rows as `lists` holds), the day progress
// bar (chest progress / 100), the three milestone chests and the countdown to midnight. Its refresh
// (SetListTask) also restarts the reward cycle when due and, on a new day, draws a new task list,
// resets the chest progress and stamps "LastDay", in one commit; the HUD runs it when the screen opens
// and every 300 s whether it is open or not. Its back button refreshes the task dot (BaseScreen), and
// so does the HUD before it shows the screen. Main thread only.
class TaskScreen : public BaseScreen, public HudScreen {
  ENGINE_COMPONENT(TaskScreen)

 public:
  static constexpr float kBarSeconds = 0.5f;

  // --- set in the scene
  engine::Ref<engine::GameObject> parent;    // not touched by code
  engine::Ref<engine::GameObject> taskItem;  // not touched by code
  engine::Ref<engine::Text> clockTimer;
  std::vector<engine::Ref<TaskItem>> lists;
  engine::Ref<AnimatedButton> daypass;  // debug aid: shown and answering only in a --dev run
  engine::Ref<engine::Slider> slider;
  std::vector<engine::Ref<BoxDaily>> boxDaily;  // chests 1, 2, 3
  engine::Ref<AnimatedButton> rewardScreen;
  engine::Ref<engine::Image> iconReward;    // not touched by code
  engine::Ref<engine::Text> textReward;     // not touched by code
  engine::Ref<engine::GameObject> chest;
  engine::Ref<AnimatedButton> claimBtn;

  // --- state
  engine::PlayState<int> day;  // the reward cycle's day, recounted at every refresh

  // Numbers the chests 1, 2, 3, writes the title, binds the debug and reward-panel buttons, then the
  // base hook.
  void SetScreenName() override;
  // The refresh (see the class comment), then the rows and the chest looks.
  void SetListTask();
  // Tweens the bar to the stored progress in 0.5 s and sets the chest looks at once.
  void SetupProgressBar();
  // Chest n is locked below its threshold (20, 60, 100), else claimed or ready by its stored flag.
  void SetupBox();
  void CountDay();
  void ResetDailyReward();
  // Sets the bar to the stored progress at once.
  void GetProgressBar();
  // Once a new day has begun, removes every claimed task from the stored list.
  void CheckListTask();
  // Refreshes the task dot, hides the screen, lets swipes move the ball again.
  void CloseOutSide();
  // Hides the reward panel, its button and the chest.
  void CloseReward();
  // Debug aid (--dev only): stamps a past "LastDay" and refreshes, so the refresh sees a new day.
  void DayPassTest();

  // --- the HUD's steps
  // The task dot's refresh.
  void BeforeShow() override;
  // SetListTask, then the bar set to the stored progress at once.
  void Shown() override;
  // SetListTask.
  void Refresh() override;

 protected:
  // The countdown to midnight, each frame while the screen is active.
  void Update() override;
};
