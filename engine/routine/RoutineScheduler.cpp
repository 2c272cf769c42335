#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  // Through Destroy: a routine's locals may stop another routine, which must not be freed twice.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->handle) Destroy(*entries_[i]);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  auto handle = routine.Release();
  if (!handle) return {};
  handle.promise().scheduler = this;
  auto entry = std::make_unique<Entry>(Entry{nextId_++, &owner, handle});
  Entry* raw = entry.get();
  entries_.push_back(std::move(entry));
  byId_[raw->id] = raw;
  RoutineHandle result{raw->id};
  if (!Resume(*raw)) {
    Destroy(*raw);
    return {};
  }
  return result;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Entry* e = Find(handle.id)) {
    if (e->running)
      e->stopped = true;
    else
      Destroy(*e);
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  // Index loop: the destructors of a stopped routine's locals may start routines.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry* e = entries_[i].get();
    if (e->handle && e->owner == &owner) {
      if (e->running)
        e->stopped = true;
      else
        Destroy(*e);
    }
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const Entry* e = Find(handle.id);
  return e && !e->stopped;
}

bool RoutineScheduler::Ready(const Routine::promise_type& p) const {
  if (time_.frameCount() <= p.waitFrame) return false;
  switch (p.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::GameTime: return time_.timeUs() >= p.resumeAtUs;
    case WaitKind::RealTime: return time_.realtimeUs() >= p.resumeAtUs;
    case WaitKind::Condition: return !p.condition || p.condition();
    case WaitKind::OtherRoutine: return !IsRunning(RoutineHandle{p.otherRoutine});
  }
  return true;
}

bool RoutineScheduler::Resume(Entry& entry) {
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  return !entry.stopped && !entry.handle.done();
}

void RoutineScheduler::Tick() {
  snapshot_.clear();
  for (auto& e : entries_)
    if (e->handle) snapshot_.push_back(e.get());
  // Entries stay allocated until RemoveFinished, so the snapshot's pointers outlive this loop.
  for (Entry* e : snapshot_) {
    if (!e->handle || e->stopped || !Ready(e->handle.promise())) continue;
    if (!Resume(*e)) Destroy(*e);
  }
  RemoveFinished();
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

void RoutineScheduler::Destroy(Entry& entry) {
  byId_.erase(entry.id);
  auto handle = entry.handle;
  entry.handle = {};
  entry.stopped = true;
  // Destroying the frame runs the destructors of the routine's locals; they may stop other routines.
  if (handle) handle.destroy();
}

void RoutineScheduler::RemoveFinished() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->handle; });
}

}  // namespace engine
