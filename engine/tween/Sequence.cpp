/*
 * Builds a sequence's timeline by turning each addition into an element with a start time in
 * microseconds. Every addition first passes Editable, and a refused one leaves the timeline as it
 * was. Add moves a tween out of the manager into the sequence, which from then on drives it.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

std::shared_ptr<Tween> Sequence::Editable(const char* what) const {
  auto s = Lock();
  if (!s || s->state() != Tween::State::Active) return nullptr;  // gone: quietly nothing, as any handle
  if (s->started_ || s->parent_) {
    Log::Warning(std::string("sequence unchanged (") + what + "): it has started or is in a sequence");
    return nullptr;
  }
  return s;
}

void Sequence::Add(Slot slot, int64_t atUs, const TweenHandle& tween) const {
  auto s = Editable("add a tween");
  if (!s) return;
  auto c = tween.Lock();
  if (!c || c->state() != Tween::State::Active) {
    Log::Warning("tween not added to the sequence: it is empty or over");
    return;
  }
  // The managers must match because the tween is released from the sequence's own manager below.
  if (c == s || c->parent_ || c->started_ || c->manager_ != s->manager_) {
    Log::Warning("tween not added to the sequence: it has started, is in a sequence or is the sequence");
    return;
  }
  std::shared_ptr<Tween> owned = s->manager_->Release(c.get());
  if (!owned) return;
  owned->parent_ = s.get();
  // After appending tweens of 1 s and 0.5 s, the second starts at 1 s and the end is 1.5 s. A Join
  // then also starts at 1 s, and an Append at 1.5 s.
  int64_t at = slot == Slot::End ? s->durationUs_ : slot == Slot::WithLast ? s->lastInsertUs_ : atUs;
  if (slot != Slot::WithLast) s->lastInsertUs_ = at;
  // A tween that ends inside the timeline leaves its length alone.
  s->durationUs_ = std::max(s->durationUs_, at + owned->lengthUs());
  s->AddElement({at, std::move(owned), {}, false});
}

Sequence Sequence::Append(const TweenHandle& tween) const {
  Add(Slot::End, 0, tween);
  return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) const {
  Add(Slot::WithLast, 0, tween);
  return *this;
}

Sequence Sequence::Insert(float atSeconds, const TweenHandle& tween) const {
  Add(Slot::At, std::max<int64_t>(0, Time::ToUs(atSeconds)), tween);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  // Adds no element and keeps lastInsertUs_, so a later Join still starts with the last tween,
  // before the gap.
  if (auto s = Editable("append an interval")) s->durationUs_ += std::max<int64_t>(0, Time::ToUs(seconds));
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  if (!callback) return *this;
  // A callback takes no time: a tween appended next gets the same start and is stepped after it.
  if (auto s = Editable("append a callback"))
    s->AddElement({s->durationUs_, nullptr, std::move(callback), false});
  return *this;
}

}  // namespace engine
