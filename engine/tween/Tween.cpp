/*
 * Runs a single tween or a whole sequence through one state machine that leaves Active once, for
 * Completed or Killed. Goto takes an absolute position, begins the tween when its delay has
 * passed, applies the value and finishes at the end; a sequence passes the position on to its
 * elements. User callbacks may kill the tween they run in, so the state is checked again after
 * them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

Tween::Tween(TweenManager& manager, uint64_t id, bool sequence)
    : manager_(&manager), id_(id), sequence_(sequence) {}

// A sequence is alive only while the targets of all its tweens are, at any depth. A tween without
// an anchor counts as alive.
bool Tween::TargetsAlive() const {
  if (anchored_) {
    auto owner = owner_.weak().lock();
    if (!owner || owner->destroyPending()) return false;
    if (hasComponent_) {
      auto component = component_.weak().lock();
      if (!component || component->destroyPending()) return false;
    }
  }
  for (const Element& e : elements_)
    if (e.tween && !e.tween->TargetsAlive()) return false;
  return true;
}

bool Tween::Involves(const GameObject* object) const {
  if (anchored_ && owner_.get() == object) return true;
  for (const Element& e : elements_)
    if (e.tween && e.tween->Involves(object)) return true;
  return false;
}

const Tween* Tween::Root() const {
  const Tween* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

float Tween::Eased(float progress) const {
  if (sequence_) return progress;
  return curve_ ? curve_->Evaluate(progress) : Evaluate(ease_, progress);
}

// started_ is set before the callback so that a nested call cannot run it twice. The result is
// false if the callback ended the tween.
bool Tween::Begin() {
  if (started_) return true;
  started_ = true;
  if (begin_) begin_();
  return state_ == State::Active;
}

// The position includes the delay: with a delay of 200000 and a duration of 500000, position
// 450000 gives local 250000 and progress 0.5.
void Tween::Goto(int64_t positionUs) {
  if (state_ != State::Active || positionUs < delayUs_) return;
  if (!Begin()) return;
  int64_t local = positionUs - delayUs_;
  if (sequence_) {
    StepElements(local);
  } else if (apply_) {
    // A duration of zero goes straight to 1, which also avoids dividing by it.
    float progress = durationUs_ <= 0 || local >= durationUs_
                         ? 1.0f
                         : static_cast<float>(static_cast<double>(local) / static_cast<double>(durationUs_));
    apply_(Eased(progress));
  }
  if (state_ != State::Active) return;
  if (onUpdate_) {
    auto callback = onUpdate_;  // the callback may replace itself through a handle
    callback();
    if (state_ != State::Active) return;
  }
  if (local >= durationUs_) Finish();
}

void Tween::StepElements(int64_t localUs) {
  // Elements no longer change once the sequence has started, so indices stay valid.
  for (size_t i = 0; i < elements_.size(); ++i) {
    Element& e = elements_[i];
    if (e.done) continue;
    // Elements are sorted by start time, so the later ones are not due either.
    if (localUs < e.atUs) break;
    if (e.tween) {
      // The child gets the time since its own start, so a long frame that passes its end still
      // applies its final value.
      e.tween->Goto(localUs - e.atUs);
      if (e.tween->state_ != State::Active) e.done = true;
    } else {
      e.done = true;
      e.callback();
    }
    if (state_ != State::Active) return;
  }
}

void Tween::Complete() {
  if (state_ != State::Active) return;
  // Asks the root, so one lost target anywhere in the tree kills this tween instead of completing
  // it.
  if (!Root()->TargetsAlive()) {
    Kill();
    return;
  }
  if (!Begin()) return;
  if (sequence_) {
    // Also runs elements the timeline has not reached, in order, ignoring start times and delays.
    for (size_t i = 0; i < elements_.size(); ++i) {
      Element& e = elements_[i];
      if (e.done) continue;
      e.done = true;
      if (e.tween)
        e.tween->Complete();
      else
        e.callback();
      if (state_ != State::Active) return;
    }
  } else if (apply_) {
    apply_(Eased(1.0f));
  }
  Finish();
}

void Tween::Finish() {
  state_ = State::Completed;
  // Moved out first, so the callback can change the handler without destroying the function that
  // is running.
  auto callback = std::move(onComplete_);
  onComplete_ = nullptr;
  if (callback) callback();
}

// onComplete_ is not called. Tweens inside a sequence are killed with it.
void Tween::Kill() {
  if (state_ != State::Active) return;
  state_ = State::Killed;
  for (Element& e : elements_)
    if (e.tween) e.tween->Kill();
}

void Tween::AddElement(Element element) {
  // upper_bound places an element after those with the same start, so equal times run in the order
  // they were added.
  auto at = std::upper_bound(elements_.begin(), elements_.end(), element.atUs,
                             [](int64_t t, const Element& e) { return t < e.atUs; });
  elements_.insert(at, std::move(element));
}

}  // namespace engine
