#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/PlayState.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine
class RuleRandom;
class StoreScreen;

// The prize machine's reward window: rolls the prize of one play, grants it at once (saved in one
// commit), dresses the dropped carrier with its icon and label and flies the carrier to the target
// point; closing puts the carrier back and runs the machine's completion action. Main thread only.
class RewardWindow : public engine::Component {
  ENGINE_COMPONENT(RewardWindow)

 public:
  // --- set in the scene
  engine::Ref<StoreScreen> store;                       // its coin label eases after every prize
  engine::Ref<engine::GameObject> lockScreen;           // hidden when the window closes
  engine::UiEvent<> onShown;                            // after the prize is granted
  engine::UiEvent<> onRewardAnimation;                  // when the carrier reached the target
  engine::Ref<engine::GameObject> rewardTargetPosition;  // the flight's end, read every frame
  float moveDuration = 0.5f;
  float animationDuration = 0.25f;
  engine::Ref<engine::CanvasGroup> group;       // the whole window
  engine::Ref<engine::CanvasGroup> shineGroup;  // faded in at the end of the show
  float shineGroupAppearDuration = 0.5f;
  engine::Ref<engine::GameObject> flares;
  // The source of the prize draw; null draws from the engine's shared source. Kept alive by the caller.
  RuleRandom* random = nullptr;

  // The play's carrier (carrying an ItemSpin) and the machine's completion action: rolls and grants a
  // prize unless granted names the icon of one already granted, dresses the carrier, raises onShown,
  // shows the window and starts the show. Ignored while a show runs (nothing rolled, onComplete dropped).
  void ShowReward(engine::GameObject* rewardObject, std::function<void()> onComplete,
                  const std::optional<std::string>& granted = std::nullopt);
  // Rolls and grants the prize in one commit, eases the store's coin label; returns the icon's sprite
  // name ("Coin", "Puzzle" or the granted item's name).
  std::string CalculateReward();
  // The close control: stops a running show, hides the window and the shine at once, puts the carrier
  // back where it was, runs the completion action, hides the lock screen.
  void Hide();
  // A fade of group's alpha toward visible (state true) or hidden over duration seconds; input blocking
  // follows state at once. A duration of 0 or less sets the end state within the call.
  engine::Routine ChangeVisibility(engine::Ref<engine::CanvasGroup> group, float duration, bool state);
  // True while the show routine runs.
  bool showing() const { return showing_; }
  engine::GameObject* rewardObject() const;

 protected:
  void OnDisable() override;

 private:
  engine::Routine OnShow();
  // Puts the carrier back under its parent at its recorded place; plays its "Idle" state.
  void PutBack();

  engine::PlayState<engine::Ref<engine::GameObject>> rewardObject_;
  engine::PlayState<engine::RoutineHandle> rewardCoroutine_;
  engine::PlayState<bool> showing_;
  engine::PlayState<engine::Vec3> initialRewardPosition_;
  engine::PlayState<float> initialRewardRotation_;
  engine::PlayState<engine::Vec3> initialRewardScale_;
  engine::PlayState<engine::Ref<engine::GameObject>> initialRewardObjectParent_;
  engine::PlayState<std::function<void()>> onComplete_;
};
