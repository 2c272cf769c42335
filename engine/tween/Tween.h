#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class Component;
class GameObject;
class TweenManager;

// One running tween or sequence. The TweenManager owns it, or the sequence it was added to; game
// code holds TweenHandles, never Tween pointers. A tween's timeline is its delay, then its duration:
// when the delay has passed it reads its start value, then each step sets the value at the eased
// progress, runs OnUpdate, and at the end runs OnComplete (the end value is set before).
// A tween dies silently (no callback) once its target object is destroyed or marked for destruction,
// or its target component is destroyed; a sequence dies with the target of any tween in it.
class Tween {
 public:
  enum class State { Active, Completed, Killed };

  Tween(TweenManager& manager, uint64_t id, bool sequence);
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  uint64_t id() const { return id_; }
  State state() const { return state_; }
  bool isSequence() const { return sequence_; }
  // True once the delay has passed and the start value has been read.
  bool started() const { return started_; }
  int64_t delayUs() const { return delayUs_; }
  int64_t durationUs() const { return durationUs_; }
  int64_t lengthUs() const { return delayUs_ + durationUs_; }
  // The sequence that owns this tween, or null for one that runs on its own.
  const Tween* parent() const { return parent_; }

  // Every target of this tween (and of the tweens in it) is still alive.
  bool TargetsAlive() const;
  // This object is the target of this tween or of one of the tweens in it.
  bool Involves(const GameObject* object) const;

 private:
  friend class TweenManager;
  friend class TweenHandle;
  friend class Sequence;

  // A step of a sequence's timeline: a tween starting at atUs, or a callback run at atUs.
  struct Element {
    int64_t atUs = 0;
    std::shared_ptr<Tween> tween;
    std::function<void()> callback;
    bool done = false;
  };

  // Brings the tween to position p of its own timeline (delay included). Callbacks run from here
  // may kill anything, this tween included; the caller re-reads state() afterwards.
  void Goto(int64_t positionUs);
  // Kill with completing: sets the end value (a sequence completes its remaining steps in order),
  // then runs OnComplete. Without OnUpdate.
  void Complete();
  // Kill without completing: nothing runs; the tweens of a sequence die with it.
  void Kill();
  bool Begin();  // reads the start value; false if a callback killed the tween meanwhile
  void Finish();
  void StepElements(int64_t localUs);
  void AddElement(Element element);  // keeps elements ordered by time, equal times in order added
  float Eased(float progress) const;
  const Tween* Root() const;

  TweenManager* manager_;
  uint64_t id_;
  bool sequence_;
  State state_ = State::Active;
  bool started_ = false;
  Tween* parent_ = nullptr;

  // Target
  bool anchored_ = false;
  Ref<GameObject> owner_;
  bool hasComponent_ = false;
  Ref<Component> component_;

  // Clock
  bool realTime_ = false;
  int64_t startGameUs_ = 0;
  int64_t startRealUs_ = 0;
  uint64_t startFrame_ = 0;
  int64_t delayUs_ = 0;
  int64_t durationUs_ = 0;

  Ease ease_ = kDefaultEase;
  std::optional<AnimationCurve> curve_;
  std::function<void()> begin_;
  std::function<void(float)> apply_;
  std::function<void()> onUpdate_;
  std::function<void()> onComplete_;

  // Sequence
  std::vector<Element> elements_;
  int64_t lastInsertUs_ = 0;
};

}  // namespace engine
