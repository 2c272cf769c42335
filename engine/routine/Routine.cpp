/*
 * Links a coroutine's promise to the clock, the log and the scheduler, and owns the coroutine
 * frame until it is handed over. An awaiter writes its wait into the promise here, and the
 * scheduler reads it there each frame to decide whether to resume.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

// Rethrows the exception in flight to learn its type. Once this returns, the coroutine reaches its
// final suspend point, so the scheduler sees it as done.
void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine ended by an exception");
  }
}

void Routine::promise_type::SetWait(WaitKind k, int64_t lengthUs, uint64_t other) {
  kind = k;
  otherRoutine = other;
  // Drops the previous wait's condition, which is why WaitUntil calls SetCondition after SetWait.
  condition = nullptr;
  const Time& t = scheduler->time();
  waitFrame = t.frameCount();
  resumeAtUs = (k == WaitKind::RealTime ? t.realtimeUs() : t.timeUs()) + lengthUs;
}

void Routine::promise_type::SetCondition(std::function<bool()> c) { condition = std::move(c); }

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  h.promise().SetWait(WaitKind::GameTime, Time::ToUs(seconds), 0);
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  h.promise().SetWait(WaitKind::RealTime, Time::ToUs(seconds), 0);
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<Routine::promise_type> Routine::Release() {
  auto h = handle_;
  // Without this the destructor would destroy a frame that now has another owner.
  handle_ = {};
  return h;
}

}  // namespace engine
