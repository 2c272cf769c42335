#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class Tween;

// A weak, copyable handle to a tween or sequence. Every operation does nothing once the tween has
// completed, been killed or died with its target; an empty handle (default) refers to nothing.
// The setters return a copy of the handle for chaining. Settings take effect from the tween's next
// step; change the delay and the clock before its first step. A tween inside a sequence follows the
// sequence's clock and cannot be killed, delayed or re-clocked on its own.
class TweenHandle {
 public:
  TweenHandle() = default;

  // The shape of the progress (OutQuad unless set). No effect on a sequence, which runs linearly.
  TweenHandle SetEase(Ease ease) const;
  // A keyframed curve evaluated at the progress in [0, 1]; its value at 1 is the final fraction.
  TweenHandle SetEase(AnimationCurve curve) const;
  // Waits this long before reading the start value and moving; no effect once the tween has started.
  TweenHandle SetDelay(float seconds) const;
  // True: runs on real time (ignores the time scale); false (default): on game time.
  TweenHandle SetUpdate(bool realTime) const;
  // Runs after each step that set a value, the last one included (before OnComplete).
  TweenHandle OnUpdate(std::function<void()> callback) const;
  // Runs once when the tween completes, after the end value has been set; not when it is killed
  // without completing or dies with its target. Capture Refs, not raw pointers, of other objects.
  TweenHandle OnComplete(std::function<void()> callback) const;

  // Stops the tween now. complete: first sets the end value and runs OnComplete. Safe from inside the
  // tween's own callbacks.
  void Kill(bool complete = false) const;
  // Neither completed nor killed, and its target alive.
  bool IsActive() const;
  // Active and past its delay (its start value read).
  bool IsPlaying() const;

  uint64_t id() const { return id_; }

 protected:
  std::shared_ptr<Tween> Lock() const;

 private:
  friend class TweenManager;
  friend class Sequence;
  TweenHandle(std::weak_ptr<Tween> tween, uint64_t id) : tween_(std::move(tween)), id_(id) {}

  std::weak_ptr<Tween> tween_;
  uint64_t id_ = 0;
};

}  // namespace engine
