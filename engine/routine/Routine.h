#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

class RoutineScheduler;

// What a suspended routine waits for; written by the awaiters below when the routine suspends.
enum class WaitKind { NextFrame, GameTime, RealTime, Condition, OtherRoutine };

// Identifies a started routine; empty (id 0) when nothing was started. Awaiting a handle waits until
// that routine has ended or been stopped.
struct RoutineHandle {
  uint64_t id = 0;
  bool valid() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;

  bool await_ready() const noexcept { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> h) const noexcept {
    h.promise().SetWait(WaitKind::OtherRoutine, 0, id);
  }
  void await_resume() const noexcept {}
};

// A timed routine: a C++20 coroutine that the engine resumes in the routines phase of the frame.
// Write it as a function returning Routine that co_awaits the waits below; start it with
// Component::StartRoutine. A wait started at time t resumes in the first frame whose time is at least
// t plus its length, and never in the frame that started it. Capture nothing by reference that may die
// before the routine does: a routine outlives the call that made it.
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    void SetWait(WaitKind kind, int64_t lengthUs, uint64_t other);
    void SetCondition(std::function<bool()> condition);

    RoutineScheduler* scheduler = nullptr;
    WaitKind kind = WaitKind::NextFrame;
    int64_t resumeAtUs = 0;     // GameTime / RealTime: the time to reach
    uint64_t waitFrame = 0;     // the frame in which the wait started
    uint64_t otherRoutine = 0;  // OtherRoutine: the routine waited for
    std::function<bool()> condition;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over (to the scheduler); this object is empty afterwards.
  std::coroutine_handle<promise_type> Release();

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// The awaiters are plain values with trivial destructors: g++ 12 mishandles temporaries with
// non-trivial destructors inside co_await expressions.

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().SetWait(WaitKind::NextFrame, 0, 0);
  }
  void await_resume() const noexcept {}
};

// Waits this many seconds of game time (stops while the time scale is 0).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits this many seconds of real time (the unscaled clock).
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the condition holds; the condition is tested once per
// frame in the routines phase. Its captures must be trivially destructible (pointers, numbers).
template <class F>
struct WaitUntil {
  static_assert(std::is_trivially_destructible_v<F>,
                "capture only pointers and plain values in a WaitUntil condition");
  F condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().SetWait(WaitKind::Condition, 0, 0);
    h.promise().SetCondition(condition);
  }
  void await_resume() const noexcept {}
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

}  // namespace engine
