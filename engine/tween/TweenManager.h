#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Component;
class GameObject;
class Time;
class Tween;

// Runs every live tween once per frame, after the routines, in the order they were made. A tween
// made at game (or real) time t first steps in the next frame and completes in the first frame
// whose time is at least t plus its delay and duration. Owned by the Engine; game code makes tweens
// through Tweens and holds TweenHandles.
class TweenManager {
 public:
  explicit TweenManager(const Time& time);
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager();

  // The tweens phase of a frame (Engine::Step). Tweens made during it first step in the next frame.
  void Tick();
  // Kills every tween whose target is this object or one of its components, and every sequence that
  // holds one. complete: each is completed first (end values, OnComplete). Called by the engine when
  // an object is destroyed and by the object pool on recycle.
  void KillAllOf(const GameObject* object, bool complete = false);

  // A tween of `seconds` whose target is the object, or the component (and its object) when given.
  // begin reads the start value when the delay has passed; apply sets the value at an eased fraction
  // (exactly 1 at the end). Both run only while the target is alive. Null object and component: an
  // empty handle and a warning.
  TweenHandle Start(GameObject* object, Component* component, std::function<void()> begin,
                    std::function<void(float)> apply, float seconds);
  // An empty sequence (length 0) on game time.
  Sequence StartSequence();

  // Tweens and sequences that run on their own and are still active.
  size_t activeCount() const;
  const Time& time() const { return time_; }

 private:
  friend class Sequence;
  std::shared_ptr<Tween> Make(bool sequence);
  // Takes a tween that runs on its own out of the running list; null if it is not there.
  std::shared_ptr<Tween> Release(const Tween* tween);

  const Time& time_;
  std::vector<std::shared_ptr<Tween>> running_;  // creation order
  std::vector<Tween*> snapshot_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
