/*
 * Keeps the running tweens and sequences in one list and steps them once per Tick. Make appends a
 * tween stamped with both clocks and the frame number; Tick turns the time since that stamp into a
 * timeline position and hands it to Goto. Tweens that are no longer active are erased at the end
 * of Tick, while Release hands a tween over to its caller at once.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

namespace engine {

TweenManager::TweenManager(const Time& time) : time_(time) {}

TweenManager::~TweenManager() = default;

std::shared_ptr<Tween> TweenManager::Make(bool sequence) {
  auto t = std::make_shared<Tween>(*this, nextId_++, sequence);
  // Both clocks are stamped because SetUpdate may still switch the tween to real time after it was
  // made.
  t->startGameUs_ = time_.timeUs();
  t->startRealUs_ = time_.realtimeUs();
  t->startFrame_ = time_.frameCount();
  running_.push_back(t);
  return t;
}

TweenHandle TweenManager::Start(GameObject* object, Component* component, std::function<void()> begin,
                                std::function<void(float)> apply, float seconds) {
  if (component && !object) object = component->gameObject();
  if (!object) {
    Log::Warning("tween not started: it has no target");
    return {};
  }
  auto t = Make(false);
  t->anchored_ = true;
  t->owner_ = object->ref();
  if (component) {
    t->hasComponent_ = true;
    t->component_ = component->ref();
  }
  t->durationUs_ = std::max<int64_t>(0, Time::ToUs(seconds));
  t->begin_ = std::move(begin);
  t->apply_ = std::move(apply);
  return TweenHandle(t, t->id());
}

Sequence TweenManager::StartSequence() {
  auto t = Make(true);
  return Sequence(TweenHandle(t, t->id()));
}

void TweenManager::Tick() {
  // Goto runs callbacks that may make tweens and so grow running_, which must not happen while it
  // is being iterated.
  snapshot_.clear();
  for (auto& t : running_)
    if (t->state_ == Tween::State::Active) snapshot_.push_back(t.get());
  // Nothing is freed before the end of the tick, so the snapshot's pointers stay valid; a tween
  // added to a sequence meanwhile has a parent and is skipped.
  for (Tween* t : snapshot_) {
    // The state is read again because an earlier tween's callbacks in this tick may have ended
    // this one.
    if (t->state_ != Tween::State::Active || t->parent_) continue;
    if (time_.frameCount() <= t->startFrame_) continue;  // never in the frame that made it
    if (!t->TargetsAlive()) {
      t->Kill();
      continue;
    }
    // A tween made at 2,000,000 us and stepped at 2,300,000 us goes to position 300,000 us. The
    // position is not summed from frame steps, so no error builds up.
    t->Goto(t->realTime_ ? time_.realtimeUs() - t->startRealUs_ : time_.timeUs() - t->startGameUs_);
  }
  snapshot_.clear();
  std::erase_if(running_, [](const std::shared_ptr<Tween>& t) { return t->state_ != Tween::State::Active; });
}

void TweenManager::KillAllOf(const GameObject* object, bool complete) {
  if (!object) return;
  // Completing runs callbacks that may make or kill tweens: work on a list of our own.
  std::vector<std::shared_ptr<Tween>> hits;
  for (auto& t : running_)
    if (t->state_ == Tween::State::Active && !t->parent_ && t->Involves(object)) hits.push_back(t);
  for (auto& t : hits) {
    if (complete)
      t->Complete();
    else
      t->Kill();
  }
}

size_t TweenManager::activeCount() const {
  return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), [](const auto& t) {
    // A tween whose target has died stays Active until the next Tick kills it, so the targets are
    // checked too.
    return t->state_ == Tween::State::Active && t->TargetsAlive();
  }));
}

std::shared_ptr<Tween> TweenManager::Release(const Tween* tween) {
  auto it = std::find_if(running_.begin(), running_.end(),
                         [tween](const auto& t) { return t.get() == tween; });
  if (it == running_.end()) return nullptr;
  // Moved out before the erase, so that ownership passes to the caller and the tween is not freed.
  std::shared_ptr<Tween> owned = std::move(*it);
  running_.erase(it);
  return owned;
}

}  // namespace engine
