/*
 * Drives the built main scene by button name and checks that the HUD, the calendar and task
 * screens and the stored player data agree. A tap invokes the button's click handler directly and
 * then steps two frames, so what is checked next is the state after the handlers have run. Data is
 * seeded through the DataAPIController singleton before the tap that opens a screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/support/MainSceneWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/hud/UIGamePlay.h"
#include "engine/ui/Slider.h"
#include "metagame/tasks/TaskItem.h"
#include "metagame/tasks/TaskScreen.h"

namespace {

// The main scene's HUD opens the built calendar and task screens; their claims reach the counter.
class MainSceneDailyTest : public ::testing::Test {
 protected:
  void Tap(const std::string& name) {
    engine::GameObject* object = world.eng.Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<AnimatedButton>()->onClick().Invoke();
    world.Steps(2);
  }
  DataAPIController& Data() { return *DataAPIController::Instance(); }

  app_test::MainSceneWorld world{0, false};
};

TEST_F(MainSceneDailyTest, OpeningTheTasksRefreshesThemAndSetsTheBarAtOnce) {
  // Progress counts out of 100, so 60 should put the slider at 0.6; the empty task list should
  // leave every row hidden.
  Data().SetProgressDaily(60);
  Data().UpdateCurrentTaskDaily({});
  Tap("TaskButton");
  auto* hud = world.eng.FindObjectOfType<UIGamePlay>();
  auto* screen = hud->dailyTaskScreen->GetComponent<TaskScreen>();
  EXPECT_FLOAT_EQ(screen->slider->value(), 0.6f);
  for (const engine::Ref<TaskItem>& row : screen->lists) EXPECT_FALSE(row->gameObject()->activeSelf());
  Tap("BackButton");
  EXPECT_FALSE(hud->dailyTaskScreen->activeSelf());
}

TEST_F(MainSceneDailyTest, TheCalendarDayAndAFinishedTaskShowOnTheCounter) {
  std::vector<TaskCurrentDaily> tasks = Data().getCurrentTaskDaily();
  ASSERT_EQ(tasks.size(), 5u);
  // Progress equal to the goal makes the task claimable; the edited list counts only once it is
  // written back.
  tasks[0].curProgress = tasks[0].goal;
  Data().UpdateCurrentTaskDaily(tasks);
  const int dayCoins = Data().GetReward("Day1");
  const int taskCoins = TaskItem::RewardOf(tasks[0].id).value_or(0);
  // With a reward of 0 the final sum could not tell whether the task's claim had paid.
  ASSERT_GT(taskCoins, 0);

  Tap("GiftButton");
  Tap("ClaimButton");
  Tap("CloseButton");
  Tap("TaskButton");
  Tap("ClaimButton");
  Tap("BackButton");
  world.Steps(60);
  auto* hud = world.eng.FindObjectOfType<UIGamePlay>();
  EXPECT_EQ(hud->goldLb->text(), std::to_string(dayCoins + taskCoins));
  EXPECT_EQ(Data().GetGold(), dayCoins + taskCoins);
  EXPECT_TRUE(Data().GetDailyReward("Day1"));
  EXPECT_TRUE(Data().getCurrentTaskDaily()[0].isClaim);
  EXPECT_EQ(Data().GetProgressDaily(), 20);
}

}  // namespace
