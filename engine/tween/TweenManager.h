#pragma once

namespace engine {

class GameObject;
class Time;

// Runs every live tween once per frame, after the routines.
class TweenManager {
 public:
  explicit TweenManager(const Time& time) : time_(time) {}
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Tick() {}
  // Kills every tween whose target is this object or one of its components (without completing).
  void KillAllOf(const GameObject*) {}

 private:
  [[maybe_unused]] const Time& time_;
};

}  // namespace engine
