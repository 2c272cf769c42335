/*
 * Forwards each handle operation to the tween it refers to, after locking the weak pointer and
 * checking that the tween is still Active. The locked pointer keeps the tween in memory for the
 * whole call, whatever callbacks Complete runs. Setters write straight into the tween's fields and
 * return a copy of the handle, even when they changed nothing.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

// The tween behind a handle while it is active; null otherwise.
std::shared_ptr<Tween> Live(const std::shared_ptr<Tween>& t) {
  return t && t->state() == Tween::State::Active ? t : nullptr;
}

}  // namespace

std::shared_ptr<Tween> TweenHandle::Lock() const { return tween_.lock(); }

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (auto t = Live(Lock())) {
    t->ease_ = ease;
    // Drops a curve set earlier, so that only the named ease remains.
    t->curve_.reset();
  }
  return *this;
}

TweenHandle TweenHandle::SetEase(AnimationCurve curve) const {
  if (auto t = Live(Lock())) t->curve_ = std::move(curve);
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  auto t = Live(Lock());
  if (!t || t->started_) return *this;
  if (t->parent_) {
    Log::Warning("tween delay not changed: the tween is in a sequence");
    return *this;
  }
  // A negative delay is stored as 0.
  t->delayUs_ = std::max<int64_t>(0, Time::ToUs(seconds));
  return *this;
}

TweenHandle TweenHandle::SetUpdate(bool realTime) const {
  auto t = Live(Lock());
  if (!t) return *this;
  if (t->parent_) {
    Log::Warning("tween clock not changed: the tween is in a sequence");
    return *this;
  }
  t->realTime_ = realTime;
  return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
  if (auto t = Live(Lock())) t->onUpdate_ = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  if (auto t = Live(Lock())) t->onComplete_ = std::move(callback);
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  auto t = Live(Lock());
  if (!t) return;
  if (t->parent_) {
    Log::Warning("tween not killed: the tween is in a sequence; kill the sequence");
    return;
  }
  if (complete)
    t->Complete();
  else
    t->Kill();
}

bool TweenHandle::IsActive() const {
  auto t = Live(Lock());
  // Asks the root, because a sequence dies with the target of any tween in it: a child whose own
  // target lives is inactive once a sibling's target is gone.
  return t && t->Root()->TargetsAlive();
}

bool TweenHandle::IsPlaying() const {
  auto t = Live(Lock());
  return t && t->started_ && t->Root()->TargetsAlive();
}

}  // namespace engine
