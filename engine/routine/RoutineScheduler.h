#pragma once
#include <coroutine>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;
class Time;

// Runs the started routines of all components, in the order in which they were started. Owned by the
// Engine; game code starts and stops routines through Component.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine's first segment now; returns an empty handle if it ended in that segment.
  RoutineHandle Start(Component& owner, Routine routine);
  // Stops one routine (the routine may be the one running: it stops at its next suspension).
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t count() const { return byId_.size(); }

  // The routines phase: resumes every routine whose wait is over. Routines started during the phase
  // wait for the next frame.
  void Tick();

  const Time& time() const { return time_; }

 private:
  struct Entry {
    uint64_t id;
    const Component* owner;
    std::coroutine_handle<Routine::promise_type> handle;
    bool running = false;
    bool stopped = false;
  };
  bool Ready(const Routine::promise_type& p) const;
  // Resumes one entry; returns false when it is finished and must go.
  bool Resume(Entry& entry);
  Entry* Find(uint64_t id) const;
  void Destroy(Entry& entry);
  void RemoveFinished();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;  // start order
  std::unordered_map<uint64_t, Entry*> byId_;
  std::vector<Entry*> snapshot_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
