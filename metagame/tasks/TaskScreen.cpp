/*
 * Keeps the daily tasks screen in step with the stored player data and starts the new day's list.
 * SetListTask is the centre: it updates the reward cycle and, on a new day, the task list, then
 * fills the rows and sets the chest looks. The HUD steps and the debug button lead to it. A claim
 * in a row comes back through SetupProgressBar, which moves the bar and sets the chests again.
 * Rows, bar and chests are all drawn from DataAPIController, so its data must be written before
 * they are refreshed.
 */
#include "metagame/tasks/TaskScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/clock/CycleDate.h"
#include "foundation/clock/MidnightCountdown.h"
#include "foundation/clock/WorldTimeApi.h"
#include "foundation/debug/DebugFlags.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/ProgressCommit.h"
#include "gameplay/input/SwipeDetector.h"
#include "metagame/badges/BadgeNoti.h"
#include "metagame/tasks/BoxDaily.h"
#include "metagame/tasks/TaskItem.h"

namespace {

// Entry i belongs to boxDaily[i], which is chest number i + 1.
constexpr int kChestThresholds[] = {20, 60, 100};
// A fixed date in the past: the refresh after it sees a new day (unless today is the 3rd of a month).
constexpr const char* kPastDay = "07/03/2022 13:30:25";

LocalDateTime Now() {
  if (WorldTimeApi* clock = WorldTimeApi::Instance()) return clock->GetCurrentDateTime();
  return CycleDate::LocalNow();
}

// Without the clock service no day ever counts as new, so the stored list and progress stay as
// they are.
bool NewDay() {
  WorldTimeApi* clock = WorldTimeApi::Instance();
  return clock && clock->DayPass();
}

// Scales the stored progress for the slider: 60 gives 0.6. Without player data the bar is empty.
float StoredBar() {
  DataAPIController* data = DataAPIController::Instance();
  return data ? static_cast<float>(data->GetProgressDaily()) / 100.0f : 0.0f;
}

}  // namespace

// Adds listeners without clearing earlier ones, so it has to run once per screen; a second run
// would bind each tap twice.
void TaskScreen::SetScreenName() {
  for (size_t i = 0; i < boxDaily.size(); ++i)
    if (BoxDaily* box = boxDaily[i].get()) box->Setup(static_cast<int>(i) + 1);
  if (engine::Text* title = screenNameText.get()) title->SetText(screenName);
  engine::Ref<TaskScreen> self = ref<TaskScreen>();
  if (AnimatedButton* debug = daypass.get()) {
    debug->onClick().AddListener([self] {
      if (TaskScreen* screen = self.get()) screen->DayPassTest();
    });
    debug->interactable = DebugFlags::dev;
    debug->gameObject()->SetActive(DebugFlags::dev);
  }
  if (AnimatedButton* panel = rewardScreen.get()) {
    engine::Ref<engine::GameObject> shown = panel->gameObject()->ref();
    panel->onClick().AddListener([shown] {
      if (engine::GameObject* o = shown.get()) o->SetActive(false);
    });
  }
  BaseScreen::SetScreenName();
}

void TaskScreen::Update() {
  if (engine::Text* clock = clockTimer.get()) clock->SetText(MidnightCountdown::Now());
}

void TaskScreen::CountDay() {
  if (DataAPIController* data = DataAPIController::Instance()) day = data->CountCycleDay();
}

void TaskScreen::ResetDailyReward() {
  if (DataAPIController* data = DataAPIController::Instance()) data->ResetDailyReward(day);
}

void TaskScreen::SetListTask() {
  if (AnimatedButton* panel = rewardScreen.get()) panel->gameObject()->SetActive(false);
  DataAPIController* data = DataAPIController::Instance();
  {
    // The new list, the reset progress and the day's stamp are kept together, or not at all.
    ProgressCommit commit;
    // The reset takes the cycle day as its argument, so the day is counted first. It is counted
    // again afterwards because a reset that was due changes it.
    CountDay();
    ResetDailyReward();
    CountDay();
    // All rows are hidden first and only the filled ones come back: with 5 rows and 3 tasks, the
    // last 2 stay hidden.
    for (const engine::Ref<TaskItem>& view : lists)
      if (TaskItem* item = view.get()) item->gameObject()->SetActive(false);
    if (data && NewDay()) {
      data->UpdateCurrentTaskDaily(data->LoadDailyTask(data->GetCurrentLevel(), false));
      // The argument is a change, not a total: a claim passes 20, and -100 takes a full bar back
      // to 0.
      data->SetProgressDaily(-100);
      // Stamping the day ends the new-day state. Without it, the next refresh would draw another
      // list and wipe the progress again.
      CycleDate::Write(CycleDate::kLastDayKey, Now());
    }
  }
  if (data) {
    // Read after the commit block, so the rows show the list just stored on a new day and the
    // existing one otherwise.
    const std::vector<TaskCurrentDaily> tasks = data->getCurrentTaskDaily();
    const size_t shown = std::min(tasks.size(), lists.size());
    for (size_t i = 0; i < shown; ++i)
      if (TaskItem* item = lists[i].get()) {
        item->gameObject()->SetActive(true);
        item->SetTask(tasks[i], this);
      }
  }
  SetupBox();
}

void TaskScreen::SetupProgressBar() {
  if (engine::Slider* bar = slider.get()) {
    engine::Ref<engine::Slider> target = bar->ref<engine::Slider>();
    // The tween looks the slider up through its Ref at each step, so it can outlast the slider.
    // The end value is read once, at the start; a later claim starts another tween.
    engine::Tweens::To<float>(
        bar, [target] { return target.get() ? target->value() : 0.0f; },
        [target](float v) {
          if (engine::Slider* s = target.get()) s->SetValue(v);
        },
        StoredBar(), kBarSeconds);
  }
  SetupBox();
}

// With progress 60, chests 1 and 2 are claimed or ready by their flags and chest 3 is locked.
// Missing player data counts as progress 0, which is below every threshold, so the branch that
// uses `data` is not reached with a null pointer.
void TaskScreen::SetupBox() {
  DataAPIController* data = DataAPIController::Instance();
  const int p = data ? data->GetProgressDaily() : 0;
  for (size_t i = 0; i < boxDaily.size() && i < std::size(kChestThresholds); ++i) {
    BoxDaily* box = boxDaily[i].get();
    if (!box) continue;
    const int chestNumber = static_cast<int>(i) + 1;
    if (p < kChestThresholds[i])
      box->Uncondition();
    else if (data->GetBoxDaily(chestNumber))
      box->Claim();
    else
      box->Active();
  }
}

void TaskScreen::GetProgressBar() {
  if (engine::Slider* bar = slider.get()) bar->SetValue(StoredBar());
}

void TaskScreen::CheckListTask() {
  DataAPIController* data = DataAPIController::Instance();
  if (!data) return;
  for (const TaskCurrentDaily& task : data->getCurrentTaskDaily()) {
    if (!NewDay() || !task.isClaim) continue;
    // The stored list is read anew for each removal and the task is found by id, so tasks removed
    // earlier in the loop do not come back with the write.
    std::vector<TaskCurrentDaily> fresh = data->getCurrentTaskDaily();
    auto it = std::find_if(fresh.begin(), fresh.end(), [&task](const TaskCurrentDaily& t) { return t.id == task.id; });
    if (it != fresh.end()) fresh.erase(it);
    data->UpdateCurrentTaskDaily(fresh);
  }
}

void TaskScreen::BeforeShow() {
  if (BadgeNoti* badges = BadgeNoti::Instance()) badges->BadgeTask();
}

// The order matters: SetListTask may reset the progress, and the bar is then set from the result.
void TaskScreen::Shown() {
  SetListTask();
  GetProgressBar();
}

void TaskScreen::Refresh() { SetListTask(); }

void TaskScreen::CloseOutSide() {
  if (BadgeNoti* badges = BadgeNoti::Instance()) badges->BadgeTask();
  gameObject()->SetActive(false);
  OstrevStudio::Scripts::SwipeDetector::isSwipe = true;
}

void TaskScreen::CloseReward() {
  if (AnimatedButton* panel = rewardScreen.get()) panel->gameObject()->SetActive(false);
  if (AnimatedButton* button = claimBtn.get()) button->gameObject()->SetActive(false);
  if (engine::GameObject* c = chest.get()) c->SetActive(false);
}

void TaskScreen::DayPassTest() {
  if (!DebugFlags::dev) return;
  // The stamp has to be written before the refresh, which compares against it. A text that does
  // not parse leaves the stored stamp alone.
  if (std::optional<LocalDateTime> past = CycleDate::FromText(kPastDay)) CycleDate::Write(CycleDate::kLastDayKey, *past);
  SetListTask();
}
