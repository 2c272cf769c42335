#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "gameplay/hud/HudScreen.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
namespace OstrevStudio::Scripts::Manager {
class LevelController;
}
class AnimatedButton;
class StageUI;

// The in-level HUD: the level title, the eased coin counter, the stage bar, the buttons that open the
// meta-game screens, the rewarded-ad offers (skip the stage, a hint, 100 free coins), the reset and
// restart handlers and the hint strip. Every screen it opens clears SwipeDetector::isSwipe; the screen
// sets it again when it closes. Each frame it eases the counter toward the stored balance, runs the
// daily-task refresh every 300 s and opens the reward calendar when the calendar's flag is raised.
// The buttons are bound when the component is created; the scene set-up binds resetMap and the two
// stage-pass actions to the level controller. The test buttons are shown and work only with
// DebugFlags::dev. Main thread only.
class UIGamePlay : public engine::Component {
  ENGINE_COMPONENT(UIGamePlay)

 public:
  static constexpr float kTaskRefreshSeconds = 300;
  static constexpr float kHintDelay = 0.5f;  // from a watched hint ad to the restarted stage
  static constexpr int kFreeCoins = 100;

  // --- set in the scene
  engine::Ref<OstrevStudio::Scripts::Manager::LevelController> levelController;
  engine::Ref<AnimatedButton> resetMap;  // respawns the stage; bound by the scene set-up
  engine::Ref<StageUI> stageUI;
  engine::Ref<AnimatedButton> setting;
  engine::Ref<AnimatedButton> task;
  engine::Ref<AnimatedButton> store;
  engine::Ref<AnimatedButton> achieve;
  engine::Ref<AnimatedButton> skip;
  engine::Ref<AnimatedButton> hint;
  engine::Ref<AnimatedButton> dailyRewardBtn;
  engine::Ref<engine::Text> goldLb;
  engine::Ref<AnimatedButton> addCoinBtn;
  engine::Ref<engine::GameObject> reward;  // the free-coins offer; carries the AnimatedButton that hides it
  engine::Ref<engine::Text> rewardName;
  engine::PlayState<float> gold;  // the value the counter shows
  engine::Ref<engine::GameObject> dailyTaskScreen;
  engine::Ref<engine::GameObject> storeScreen;
  engine::Ref<engine::GameObject> achieveScreen;
  engine::Ref<engine::GameObject> settingDialog;
  engine::Ref<engine::GameObject> BG_setting;
  engine::Ref<engine::GameObject> dailyRewardScreen;
  engine::Ref<engine::GameObject> hintScreen;  // carries HintControl
  // The screens' own steps around each opening, handed over by the scene's builder with the objects
  // above; a screen without one is only shown.
  struct Screens {
    engine::Ref<HudScreen> dailyTask;
    engine::Ref<HudScreen> store;
    engine::Ref<HudScreen> achieve;
    engine::Ref<HudScreen> setting;
    engine::Ref<HudScreen> dailyReward;  // also asks to be opened (the calendar's request)
  };
  Screens screens;
  // Raised when a skip ad has been watched or the test pass button is pressed; the scene set-up
  // subscribes LevelController::NextMap. Listeners may respawn the board.
  engine::PlayState<engine::UiEvent<>> onNextMapAction;
  // The scene set-up subscribes LevelController::NextMapTest; nothing raises it.
  engine::PlayState<engine::UiEvent<>> onNextMapActionTest;
  engine::Ref<engine::Text> levelText;
  engine::Ref<AnimatedButton> lvPassTest;    // test aid: passes the stage
  engine::Ref<AnimatedButton> randomPuzzle;  // test aid: grants a random puzzle piece
  engine::Ref<engine::GameObject> resetConfirm;
  engine::PlayState<float> countTime;  // seconds to the next daily-task refresh

  // Raised with the daily-task refresh, every 300 s of game time whether the task screen is open or
  // not, just before the task screen's own refresh.
  engine::PlayState<engine::UiEvent<>> onRefreshTasks;

  // --- called by the level controller
  // Shows "LEVEL " and the 0-based level index + 1.
  void UpdateLevel(int level);
  // Shows or hides the hint strip.
  void OpenHint(bool switchOn);
  // Advances the hint strip by one arrow.
  void MoveHint();

  // --- bound to buttons in the scene
  // Lets swipes move the ball, reports the restart and reloads the main scene.
  void Restart();
  // Shows or hides the restart confirmation; swipes are off while it shows.
  void ResetConfirm(bool isActive);
  void CloseReward();
  // Hides the settings dialog; the swipe switch is the dialog's own business.
  void CloseSetting();
  // The free-coins ad: a watched ad pays 100 coins, closes the offer and shows a toast.
  void WatchAdEarnCoin();

  // The counter's text for a value: rounded to the nearest integer, halves to even.
  static int CounterValue(float value);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void BindButtons();
  void OpenTasks();
  void OpenStore();
  void OpenAchieve();
  void OpenSetting();
  void OpenDailyReward();
  void SkipAd();
  void HintAd();
  // A watched hint ad: 0.5 s later the stage starts again and the strip shows the fresh solution.
  void OpenhintAd();
  void PassStageTest();
  void RandomPuzzleTest();
  // Opens a screen: its step before showing, backdrop and screen shown, swipes off, its opening step.
  static void OpenScreen(engine::GameObject* screen, const engine::Ref<HudScreen>& steps,
                         engine::GameObject* backdrop = nullptr);
};
