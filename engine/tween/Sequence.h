#pragma once
#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {

// A handle to a sequence: a tween whose timeline places other tweens and callbacks. Build it in the
// frame that made it (or during its delay): once it has started, or once it is itself in another
// sequence, additions are refused with a warning. A tween added to a sequence is owned by it and no
// longer runs on its own; its delay counts inside its slot. Only a tween that has not started and is
// in no sequence can be added. The sequence completes when its last step has ended.
class Sequence : public TweenHandle {
 public:
  Sequence() = default;

  // Places the tween at the current end of the timeline.
  Sequence Append(const TweenHandle& tween) const;
  // Runs the tween alongside the one added last by Append, Join or Insert (at 0 if none).
  Sequence Join(const TweenHandle& tween) const;
  // Places the tween at this time of the timeline; the timeline grows to hold it.
  Sequence Insert(float atSeconds, const TweenHandle& tween) const;
  // Lengthens the timeline by an empty interval.
  Sequence AppendInterval(float seconds) const;
  // Runs the callback when the timeline reaches its current end (or on completing by Kill(true)).
  Sequence AppendCallback(std::function<void()> callback) const;

 private:
  friend class TweenManager;
  enum class Slot { End, WithLast, At };
  explicit Sequence(TweenHandle handle) : TweenHandle(std::move(handle)) {}
  void Add(Slot slot, int64_t atUs, const TweenHandle& tween) const;
  std::shared_ptr<Tween> Editable(const char* what) const;
};

}  // namespace engine
