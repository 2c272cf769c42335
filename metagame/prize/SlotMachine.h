#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PlayState.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class Random;
class RectTransform;
class Rigidbody2D;
}  // namespace engine
class RewardWindow;
class StoreScreen;

// The store's prize machine: one press with enough coins pays the spin price, kicks the machine's
// balls about on the physics world for about a second while a rattle repeats, drops one carrier picked
// at random from the start to the end point with its shadow, and hands it to the reward window, which
// shows the prize; when the window closes the carrier is hidden and put back and the next press is taken.
// The payment and the window's roll and grant of the prize are one commit made at the press, so a kill
// during the play never leaves a paid play without its prize. Main thread only.
class SlotMachine : public engine::Component {
  ENGINE_COMPONENT(SlotMachine)

 public:
  // A prize carrier: its scene object carries an ItemSpin (and may carry an animator).
  struct Option {
    engine::Ref<engine::GameObject> Visuals;
  };

  // --- set in the scene
  engine::Ref<StoreScreen> parent;            // its coin label eases after the payment
  engine::Ref<engine::GameObject> lockScreen;  // shown at a press; the reward window hides it
  engine::UiEvent<> onRewardDroppedOff;       // once per play, when the drop has ended
  std::vector<Option> options;
  int32_t shufflesCount = 5;
  float shufflesInterval = 0.2f;
  float minShuffleSpeed = 0;
  float maxShuffleSpeed = 0;
  engine::AnimationCurve powerOverIteration;  // kick strength by kick index / shufflesCount
  engine::AnimationCurve dropAnimationCurve;  // drop progress to the place along the path
  float dropSpeed = 1;
  engine::Ref<engine::GameObject> startDropPosition;
  engine::Ref<engine::GameObject> endDropPosition;
  engine::Ref<engine::Image> shadow;  // only its alpha changes
  engine::AnimationCurve shadowAlphaOverDrop;
  engine::Ref<RewardWindow> rewardWindow;
  engine::Ref<engine::AudioSource> shuffleSource;
  const engine::AudioClip* hitSound = nullptr;  // owned by the clip library
  float minShuffleInterval = 0.15f;
  float maxShuffleInterval = 0.25f;
  float minShufflePitch = 0.8f;
  float maxShufflePitch = 1.1f;
  engine::Ref<engine::RectTransform> item;  // held at anchored position (0, 0)
  // The source of the kicks, the rattle and the pick; null draws from the engine's shared source.
  engine::Random* random = nullptr;

  // The machine's button. Ignored while a play runs; refused without options; with too few coins the
  // toast "Not enough coin!". Otherwise reports "store_spin", shows the lock, pays and has the reward
  // window roll and grant the prize (saved together), eases the store's label and starts the play.
  void Engage();
  // Sets the shadow's alpha to 0, keeping its colour.
  void HideShadow();
  // True from a press that paid until the play's last step.
  bool busy() const { return busy_; }
  // The physics bodies of the machine, found at the scene's start.
  const std::vector<engine::Ref<engine::Rigidbody2D>>& balls() const { return balls_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  // A play cut off by deactivation: the bodies get their gravity back, the carrier is hidden and put
  // back, the lock goes and the machine takes presses again (the prize granted at the press stays).
  void OnDisable() override;

 private:
  engine::Routine GetReward();
  engine::Routine PlayShuffleSounds();
  engine::Random& Draws() const;
  void SetShadowAlpha(float alpha);
  void RestoreGravity();

  engine::PlayState<std::vector<engine::Ref<engine::Rigidbody2D>>> balls_;
  engine::PlayState<std::vector<std::pair<engine::Ref<engine::Rigidbody2D>, float>>> gravityByBody_;
  engine::PlayState<engine::RoutineHandle> rewardCoroutine_;
  engine::PlayState<engine::RoutineHandle> rattle_;
  engine::PlayState<bool> busy_;
  engine::PlayState<bool> done_;        // the play's completion flag, set by the window's close
  engine::PlayState<uint64_t> playId_;  // tells a late completion action from the current play's
  engine::PlayState<std::optional<std::string>> prize_;  // the icon of the prize granted at the press
  // The carrier of the play and its place at selection.
  engine::PlayState<engine::Ref<engine::GameObject>> carrier_;
  engine::PlayState<engine::Vec3> carrierLocalPosition_;
  engine::PlayState<engine::Vec3> carrierScale_;
};
