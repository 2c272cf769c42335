/*
 * Links a component to its engine through its object: changes of the enabled flag fire the
 * matching hook, and routine calls go on to the engine's scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

Engine& Component::engine() const { return object_->engine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Off an active object, or before Awake, only the flag changes and no hook runs.
  if (!object_ || destroyed_ || !object_->activeInHierarchy() || !awoken_) return;
  if (enabled && !activeAndEnabled_) {
    // Set before the hook, so a SetEnabled(false) made inside OnEnable sees the active state and
    // runs OnDisable.
    activeAndEnabled_ = true;
    OnEnable();
  } else if (!enabled && activeAndEnabled_) {
    activeAndEnabled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!object_ || !object_->activeInHierarchy() || destroyed_) {
    Log::Warning(std::string("routine not started: ") + TypeName() + " is inactive");
    return {};
  }
  return engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (object_) engine().routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (object_) engine().routines().StopAll(*this);
}

}  // namespace engine
