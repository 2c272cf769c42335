#pragma once
#include <memory>

#include "engine/core/PlayState.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Engine;
class Collider;

// Declares the copy used when a template is instantiated. Every concrete component puts
// ENGINE_COMPONENT(ItsType) in its class body. The copy is made by the component's copy constructor,
// which should be the compiler's: inside Clone it copies the settings, starts every PlayState member
// afresh (see PlayState.h) and copies the Refs, which then follow the copy where they led into the
// copied tree (see CloneMap.h).
#define ENGINE_COMPONENT(Type)                                              \
 public:                                                                    \
  std::shared_ptr<::engine::Component> Clone() const override {             \
    ::engine::FreshCopy fresh;                                              \
    return std::make_shared<Type>(*this);                                   \
  }                                                                         \
  const char* TypeName() const override { return #Type; }                   \
                                                                            \
 private:

// A behaviour attached to a game object. The engine calls its hooks:
//  Awake       once, when its object is first active in the hierarchy (at AddComponent or instantiation
//              if active then, else at the first activation);
//  OnEnable    each time it becomes active and enabled (right after Awake the first time);
//  Start       once, in the start phase of the first frame after it became active and enabled, before
//              its first FixedUpdate or Update;
//  FixedUpdate each fixed step; Update and LateUpdate each frame; OnDisable when it stops being
//              active and enabled; OnDestroy once, when it is destroyed, if Awake ran;
//  OnTriggerEnter when one of its object's colliders starts touching another, one of them a trigger;
//  OnApplicationPause when the program is paused (the window lost its focus or was minimised) or
//              resumed, with the new state; only on a change, for components active and enabled then.
// Hooks may create, activate, deactivate or destroy anything; destruction always waits for the end of
// the frame.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  // A copy takes the settings only (the enabled flag); it belongs to no object until attached.
  Component(const Component&) = default;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // A copy of this component: its settings, with its play state afresh.
  virtual std::shared_ptr<Component> Clone() const = 0;
  virtual const char* TypeName() const = 0;

  GameObject* gameObject() const { return object_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return activeAndEnabled_; }
  // Set by Engine::Destroy; the component is removed at the end of the frame.
  bool destroyPending() const { return destroyPending_ || destroyed_; }

  // Starts a routine owned by this component: its first segment runs now. The routine stops when it
  // ends, when stopped through its handle or StopAllRoutines, and when this component's object is
  // deactivated or destroyed. An inactive component starts nothing and returns an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  template <class T = Component>
  Ref<T> ref() {
    return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 public:
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class GameObject;
  friend class Engine;

  bool enabled_ = true;
  PlayState<GameObject*> object_;
  PlayState<bool> awoken_;
  PlayState<bool> started_;
  PlayState<bool> activeAndEnabled_;
  PlayState<bool> destroyed_;
  PlayState<bool> destroyPending_;
};

}  // namespace engine
