/*
 * Grants a prize and presents it on the carrier. ShowReward takes a prize already granted or gets
 * one from CalculateReward, then starts OnShow, which records the carrier's place, flies it to the
 * target and fades in the shine. Hide and OnDisable both end in PutBack, which relies on the
 * values OnShow recorded. showing_ spans the whole routine, fade included, and keeps a second show
 * from starting over the first.
 */
#include "metagame/prize/RewardWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/RuleRandom.h"
#include "gamedata/rules/PrizeGrantRules.h"
#include "gamedata/rules/PrizeMachineRules.h"
#include "gamedata/tables/ItemConfigRecord.h"
#include "metagame/prize/ItemSpin.h"
#include "metagame/screens/UiPlacement.h"
#include "metagame/store/StoreScreen.h"

namespace {

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float k) { return a + (b - a) * k; }

// The shorter way round, as a rotation's spherical interpolation turns about the screen axis.
float LerpAngle(float from, float to, float k) {
  // fmod keeps the sign of the difference, so d lies between -360 and 360 and one correction is
  // enough. From 350 to 10, d is -340 and becomes 20, a short turn onward instead of a long one
  // back.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return from + d * k;
}

void PlayAnimatorState(engine::GameObject* carrier, const char* state) {
  if (engine::Animator* animator = carrier ? carrier->GetComponent<engine::Animator>() : nullptr)
    animator->Play(state);
}

void SetGroup(engine::CanvasGroup* group, float alpha, bool input) {
  if (!group) return;
  group->SetAlpha(alpha);
  group->SetInteractable(input);
  group->SetBlocksRaycasts(input);
}

}  // namespace

engine::GameObject* RewardWindow::rewardObject() const { return rewardObject_.get(); }

void RewardWindow::ShowReward(engine::GameObject* rewardObject, std::function<void()> onComplete,
                              const std::optional<std::string>& granted) {
  if (showing_) return;
  // SlotMachine passes the prize it has already granted; rolling here as well would grant a second
  // one.
  const std::string icon = granted ? *granted : CalculateReward();
  std::string label;
  if (icon == "Coin")
    if (DataAPIController::Instance()) label = "x" + std::to_string(PrizeMachineRules::PrizeCoins());
  if (ItemSpin* item = rewardObject ? rewardObject->GetComponent<ItemSpin>() : nullptr) item->Setup(icon, label);
  onShown.Invoke();
  static_cast<engine::Ref<engine::GameObject>&>(rewardObject_) =
      rewardObject ? rewardObject->ref() : engine::Ref<engine::GameObject>();
  SetGroup(group.get(), 1, true);
  static_cast<std::function<void()>&>(onComplete_) = std::move(onComplete);
  showing_ = true;
  static_cast<engine::RoutineHandle&>(rewardCoroutine_) = StartRoutine(OnShow());
  if (!rewardCoroutine_.valid()) showing_ = false;  // an inactive window starts no show
}

std::string RewardWindow::CalculateReward() {
  RuleRandom fallback;
  RuleRandom& draws = random ? *random : fallback;
  const PrizeMachineRules::Prize prize = PrizeMachineRules::PrizeFor(draws.Value());
  // Stays "Coin" for a coin prize, and also without player data, when nothing is granted.
  std::string result = "Coin";
  if (DataAPIController::Instance()) {
    // The prize and every record it touches are one commit, saved whole or not at all.
    PrizeGrantRules grant;
    switch (prize.kind) {
      case PrizeMachineRules::Kind::Piece:
        grant.GrantPiece();
        grant.MarkPuzzleBadge();
        // The saved flag refreshes the collection's dot (the player data's event).
        grant.AdvanceTasks(DailyTaskType::PuzzlePieces);
        result = "Puzzle";
        break;
      case PrizeMachineRules::Kind::Item:
        grant.GrantItem(*prize.item);
        result = prize.item->Name();
        break;
      case PrizeMachineRules::Kind::Coins:
        grant.GrantCoins(PrizeMachineRules::PrizeCoins());
        break;
    }
  }
  if (StoreScreen* screen = store.get()) screen->SetGold();
  return result;
}

engine::Routine RewardWindow::OnShow() {
  if (engine::GameObject* f = flares.get()) f->SetActive(false);
  engine::GameObject* carrier = rewardObject_.get();
  if (carrier) {
    static_cast<engine::Ref<engine::GameObject>&>(initialRewardObjectParent_) =
        carrier->parent() ? carrier->parent()->ref() : engine::Ref<engine::GameObject>();
    // Read before the carrier changes parent, because PutBack writes this local scale once the old
    // parent is back.
    static_cast<engine::Vec3&>(initialRewardScale_) = carrier->transform().localScale();
    UiPlacement::SetParentKeepingPlace(carrier, gameObject());
    const int target = rewardTargetPosition ? rewardTargetPosition->GetSiblingIndex() : -1;
    // A target at index 3 asks for index 4, just after it; -1, from an unset target, leaves the
    // order alone.
    if (target >= 0) carrier->SetSiblingIndex(target + 1);
    static_cast<engine::Vec3&>(initialRewardPosition_) = UiPlacement::Position(carrier);
    initialRewardRotation_ = UiPlacement::Rotation(carrier);
  }
  float ratio = 0;
  while (true) {
    // A moveDuration of 0.5 with frames of 0.125 s gives steps of 0.25, so the fourth reaches 1. A
    // longer frame can overshoot, hence the clamp.
    ratio += engine().time().deltaTime() / moveDuration;
    const float k = std::clamp(ratio, 0.0f, 1.0f);
    // Looked up again each frame, since either object may be destroyed while the routine waits.
    carrier = rewardObject_.get();
    engine::GameObject* target = rewardTargetPosition.get();
    if (carrier && target) {
      UiPlacement::SetPosition(carrier, Lerp(initialRewardPosition_, UiPlacement::Position(target), k));
      UiPlacement::SetRotation(carrier, LerpAngle(initialRewardRotation_, UiPlacement::Rotation(target), k));
      carrier->transform().SetLocalScale(Lerp(initialRewardScale_, target->transform().localScale(), k));
    }
    co_await engine::NextFrame{};
    // Tested after the wait, so the placement at the target stands for a frame before the show
    // goes on.
    if (ratio >= 1) break;
  }
  onRewardAnimation.Invoke();
  // This is the state CarrierPulse watches for, so a carrier with that component swells now.
  PlayAnimatorState(rewardObject_.get(), "Get reward");
  co_await engine::WaitSeconds{animationDuration};
  if (engine::GameObject* f = flares.get()) f->SetActive(true);
  // Waiting for the fade keeps showing_ true, so a Hide during it still stops the routines.
  co_await StartRoutine(ChangeVisibility(shineGroup, shineGroupAppearDuration, true));
  showing_ = false;
  static_cast<engine::RoutineHandle&>(rewardCoroutine_) = engine::RoutineHandle{};
}

engine::Routine RewardWindow::ChangeVisibility(engine::Ref<engine::CanvasGroup> fade, float duration, bool state) {
  if (engine::CanvasGroup* g = fade.get()) {
    g->SetInteractable(state);
    g->SetBlocksRaycasts(state);
  }
  float ratio = 0;
  // The duration test also keeps the division below from dividing by zero.
  while (ratio < 1 && duration > 0) {
    ratio += engine().time().deltaTime() / duration;
    const float k = std::clamp(ratio, 0.0f, 1.0f);
    if (engine::CanvasGroup* g = fade.get()) g->SetAlpha(state ? k : 1 - k);
    co_await engine::NextFrame{};
  }
  if (engine::CanvasGroup* g = fade.get()) g->SetAlpha(state ? 1.0f : 0.0f);
}

void RewardWindow::Hide() {
  if (showing_) {
    StopRoutine(rewardCoroutine_);
    StopAllRoutines();  // the shine's fade too
    showing_ = false;
    static_cast<engine::RoutineHandle&>(rewardCoroutine_) = engine::RoutineHandle{};
  }
  SetGroup(group.get(), 0, false);
  SetGroup(shineGroup.get(), 0, false);
  // Comes before the completion action: SlotMachine then records the carrier's scale and resets
  // its local place, which needs the old parent and scale back.
  PutBack();
  if (onComplete_) {
    // Running a copy lets the action call ShowReward, which replaces onComplete_, without
    // destroying the function being run.
    std::function<void()> done = onComplete_;  // it stays set for a later close
    done();
  }
  if (engine::GameObject* lock = lockScreen.get()) lock->SetActive(false);
}

void RewardWindow::PutBack() {
  engine::GameObject* carrier = rewardObject_.get();
  if (!carrier) return;
  // The parent goes first, since the scale restored below is local to it.
  UiPlacement::SetParentKeepingPlace(carrier, initialRewardObjectParent_.get());
  UiPlacement::SetPosition(carrier, initialRewardPosition_);
  UiPlacement::SetRotation(carrier, initialRewardRotation_);
  carrier->transform().SetLocalScale(initialRewardScale_);
  // Leaving "Get reward" makes CarrierPulse drop its pulse, so the scale just restored stays.
  PlayAnimatorState(carrier, "Idle");
}

void RewardWindow::OnDisable() {
  // A show cut off by deactivation: its routine is gone, so the window closes and the carrier goes home
  // (the machine resets its own play).
  if (!showing_) return;
  // Unlike Hide, this path neither runs onComplete_ nor touches lockScreen.
  showing_ = false;
  static_cast<engine::RoutineHandle&>(rewardCoroutine_) = engine::RoutineHandle{};
  SetGroup(group.get(), 0, false);
  SetGroup(shineGroup.get(), 0, false);
  PutBack();
}
