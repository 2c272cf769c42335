#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AnimatedButton;
class UIManager;

// The end-of-level screen. The level controller opens it with the win panel after the last stage of a
// level (claim, shown after 3 s, and the double-coins ad) or with the lose panel after a loss (restart,
// shown after 3 s, a second restart and the revive ad). It does not know the controller: it raises
// onNextLevel when the claim or the double-coins ad moves on, and restartStage when a revive ad has been
// watched. The claim asks for an interstitial when a row of the ads facade's rule matches the stored
// level, and moves on when it closes (at once when none is shown). The double-coins ad pays the bonus
// of the level just won (level number currentLv) once more, from the list the level controller plays.
// A Show cancels the 3 s reveals of an earlier Show. Main thread only.
class UIEndGame : public engine::Component {
  ENGINE_COMPONENT(UIEndGame)

 public:
  static constexpr float kRevealSeconds = 3;

  // --- set in the scene
  engine::Ref<UIManager> uiManager;  // through it, the level controller's level list
  engine::Ref<AnimatedButton> restartBtn;
  engine::Ref<AnimatedButton> restartBtn2;
  engine::Ref<AnimatedButton> restartStageBtn;  // revive by rewarded ad
  engine::Ref<AnimatedButton> claimBtn;
  engine::Ref<AnimatedButton> claimX2Btn;
  engine::Ref<engine::Text> textCoin;
  engine::Ref<engine::GameObject> container;  // the whole screen; active exactly while open
  engine::Ref<engine::GameObject> winPanel;
  engine::Ref<engine::GameObject> losePanel;
  engine::Ref<engine::Text> titleWin;
  engine::Ref<engine::Text> titleLose;
  engine::Ref<engine::GameObject> slot1;  // coins picked up
  engine::Ref<engine::Text> text1;
  engine::Ref<engine::GameObject> slot2;  // puzzle pieces picked up
  engine::Ref<engine::Text> text2;
  engine::Ref<engine::GameObject> firstStageLose;  // shown after a loss on the level's first stage
  engine::Ref<engine::GameObject> midStageLose;    // shown after a loss on a later stage

  // Raised when the screen moves on after a win; the level controller subscribes NextLevel. The
  // subscribers of both actions and the open state are not copied.
  engine::PlayState<engine::UiEvent<>> onNextLevel;
  // Raised when a revive ad has been watched; the level controller subscribes RestartStage.
  engine::PlayState<engine::UiEvent<>> restartStage;
  engine::PlayState<bool> nextLevel;  // the flag of the last Show
  int currentLv = 0;       // 1-based number of the level in the titles; written by the level controller

  // Opens the screen: the win panel when isSuccess, else the lose panel. The coin text reads "x" and
  // coin when nextLevel, "x 0" after a loss. Nothing while the screen is open.
  void Show(bool isSuccess, bool nextLevel, int coin);
  // Before a win's Show: the coins and the puzzle pieces picked up; a positive figure shows its slot.
  void SetReward(int coinExtra, int puzzle);
  // After a loss: whether it happened on the level's first stage.
  void FirstStage(bool check);
  void SetLevel(int lv);

  // The double-coins reward: adds the bonus of level number currentLv of the level controller's list
  // (nothing when there is no such level). Public for the ads completion and tests.
  void RewardX2();

 protected:
  // Hides the panels and slots and binds the buttons.
  void Awake() override;
  void OnDestroy() override;

 private:
  void PressClaimButton();
  // Moves on after a win (onNextLevel, screen closed) or reloads the main scene after a loss. Ignored
  // once the screen is closed, so a second press cannot move on twice.
  void ReloadScene();
  void PressX2();
  void PressRevive();
  void RestartStage();
  // Hides the button now and shows it again kRevealSeconds of game time later.
  engine::RoutineHandle HideForReveal(const engine::Ref<AnimatedButton>& button);

  engine::PlayState<int> restartListener_;
  engine::PlayState<engine::RoutineHandle> claimReveal_;
  engine::PlayState<engine::RoutineHandle> restartReveal_;
};
