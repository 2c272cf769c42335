#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class EngineModule;

// Owns every object of the running game and drives the frame loop. One frame runs, in this order:
// the main-thread queue; the modules' BeginFrame (input, UI pointer events); the fixed steps due
// (FixedUpdate hooks, then the modules' FixedStep: physics and contacts); Start hooks; Update hooks;
// routines; tweens; LateUpdate hooks; the modules' Render; deferred destroys; a requested scene load or
// activation. Within a phase, objects run in creation order and components in the order added; each
// phase iterates over a snapshot, so a hook may create, recycle or destroy anything.
// One Engine is current at a time (Current()); it is main-thread only, except mainThread().Post.
class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine* Current();

  // A new scene object, active, under parent (or at the root).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // A new template root: never active in the hierarchy, runs no hook; Instantiate copies it.
  GameObject* CreateTemplate(std::string name);
  // Deep-copies original and its subtree with their components (each by its Clone: settings copied,
  // PlayState afresh), as a child of parent (or at the root) with the original's local transform. Refs
  // of the copy that point inside the copied tree are remapped to the copy (see CloneMap).
  // The copy's hooks run as for a new object (Awake/OnEnable now when active in the hierarchy).
  GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
  // Destroys the object and its subtree at the end of the frame; they run no further hooks this frame
  // except OnDisable and OnDestroy at that point.
  void Destroy(GameObject* object);
  // Removes one component at the end of the frame; it runs no further hooks this frame except OnDisable
  // and OnDestroy at that point.
  void Destroy(Component* component);
  // Marks a root object (and so its subtree) to survive scene loads.
  void DontDestroyOnLoad(GameObject* object);

  // The first live object, active in the hierarchy, with this name, or a slash path from a root.
  GameObject* Find(const std::string& nameOrPath) const;
  std::vector<GameObject*> FindWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType() const {
    for (auto& o : objects_)
      if (o->activeInHierarchy() && !o->destroyPending())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // Live scene objects (templates excluded), in creation order.
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

  // Runs one frame whose unscaled length is deltaUs, of game and of real time.
  void Step(int64_t deltaUs) { Step(deltaUs, deltaUs); }
  // Runs one frame of deltaUs of game time (before the time scale) and realDeltaUs of real time: the
  // window's loop caps the game delta after a stall, but real time keeps the whole gap.
  void Step(int64_t deltaUs, int64_t realDeltaUs);
  void StepSeconds(double seconds) { Step(Time::ToUs(seconds)); }

  void AddModule(EngineModule* module);
  void RemoveModule(EngineModule* module);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  SceneManager& scenes() { return scenes_; }
  MainThreadQueue& mainThread() { return mainThread_; }
  RoutineScheduler& routines() { return routines_; }
  TweenManager& tweens() { return tweens_; }
  ObjectPool& pool() { return pool_; }

  // Records whether the program is paused (the window's focus or minimise) and, when that changes,
  // calls OnApplicationPause on every component that is active and enabled, in creation order.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return applicationPaused_; }

  // Asks the program's main loop to stop after this frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // True while Step runs (hooks, routines, tweens).
  bool inFrame() const { return inFrame_; }

  // Destroys every object that is not persistent, with their hooks, and clears the pools. Called by
  // the scene manager before building a scene.
  void UnloadSceneObjects();

 private:
  friend class GameObject;
  friend class Component;

  GameObject* NewObject(std::string name, GameObject* parent);
  GameObject* CloneTree(const GameObject* original, GameObject* parent, CloneMap& map);
  void TakeSnapshot();
  template <class F>
  void ForEachComponent(F&& f, bool startedOnly);
  void RunStarts();
  void FlushDestroys();
  // Runs the destroy hooks of object's subtree and detaches it; RemoveDestroyed then drops it.
  void DestroyNow(GameObject* object);
  // Takes the destroyed objects out of the object and template lists; the others keep their order.
  void RemoveDestroyed();
  void DestroyComponentNow(Component* component);
  void StopOwned(Component& component);

  Time time_;
  MainThreadQueue mainThread_;
  RoutineScheduler routines_;
  TweenManager tweens_;
  ObjectPool pool_;
  SceneManager scenes_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<std::shared_ptr<GameObject>> templates_;
  std::vector<GameObject*> snapshot_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  std::vector<EngineModule*> modules_;
  uint64_t nextObjectId_ = 1;
  bool quitRequested_ = false;
  bool inFrame_ = false;
  bool applicationPaused_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
