/*
 * Owns the game objects and templates, runs the frame phases over them and carries out their
 * creation, copying and destruction. The lists objects_ and templates_ hold the owning pointers,
 * while parent and child links are raw. Destroy only marks and queues; FlushDestroys later runs
 * the hooks and releases the objects. That delay lets a phase walk raw pointers in a snapshot
 * while hooks create or destroy objects.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/CloneMap.h"
#include "engine/core/EngineModule.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : routines_(time_), tweens_(time_), pool_(*this), scenes_(*this) {
  previous_ = g_current;
  g_current = this;
}

// The first flush finishes what was already queued; then the roots go, persistent ones included,
// each taking its subtree along. The current engine is switched back last, so OnDestroy hooks
// still find this one through Current.
Engine::~Engine() {
  FlushDestroys();
  for (auto& o : objects_)
    if (!o->parent_) Destroy(o.get());
  FlushDestroys();
  templates_.clear();
  // An engine that is no longer the current one leaves the newer one in place.
  if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

// Links the object under its parent and stores it in the parent's kind of list, so a child of a
// template is held with the templates. The hierarchy state is left to the caller.
GameObject* Engine::NewObject(std::string name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(*this, std::move(name), nextObjectId_++);
  GameObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(raw);
  }
  (parent && parent->isTemplate() ? templates_ : objects_).push_back(std::move(object));
  return raw;
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  GameObject* object = NewObject(std::move(name), parent);
  object->UpdateHierarchyState(parent ? parent->activeInHierarchy_ : true);
  return object;
}

// Makes no UpdateHierarchyState call, unlike CreateObject, and stores the object in templates_,
// which Find, FindWithTag and the frame phases do not read.
GameObject* Engine::CreateTemplate(std::string name) {
  auto object = std::make_shared<GameObject>(*this, std::move(name), nextObjectId_++);
  object->templateRoot_ = true;
  GameObject* raw = object.get();
  templates_.push_back(std::move(object));
  return raw;
}

// Copies depth first, writing fields directly so that no hook runs on a half-built tree. Each
// object and component is paired in the map for the remapping that Instantiate does afterwards.
GameObject* Engine::CloneTree(const GameObject* original, GameObject* parent, CloneMap& map) {
  GameObject* copy = NewObject(original->name_, parent);
  copy->tag_ = original->tag_;
  copy->layer_ = original->layer_;
  copy->activeSelf_ = original->activeSelf_;
  copy->transform_.localPosition_ = original->transform_.localPosition_;
  copy->transform_.localRotation_ = original->transform_.localRotation_;
  copy->transform_.localScale_ = original->transform_.localScale_;
  map.Add(original, copy);
  for (auto& c : original->components_) {
    if (c->destroyed_) continue;
    auto clone = c->Clone();
    // Clone starts play state afresh, so the new component belongs to no object until this line.
    clone->object_ = copy;
    map.Add(c.get(), clone.get());
    copy->components_.push_back(std::move(clone));
  }
  // Snapshot: copying into our own subtree must not copy the copy.
  std::vector<GameObject*> children = original->children_;
  for (GameObject* child : children)
    if (!child->destroyPending_) CloneTree(child, copy, map);
  return copy;
}

GameObject* Engine::Instantiate(const GameObject* original, GameObject* parent) {
  if (!original) return nullptr;
  CloneMap map;
  GameObject* copy = nullptr;
  {
    // The copy constructors note every Ref they copy; those leading into the tree follow the copy.
    CloneMap::Recording recording(map);
    copy = CloneTree(original, parent, map);
    map.RemapRecorded();
  }
  // Activation comes after the remapping, so hooks it sets off see a whole tree whose references
  // already lead to the copies.
  copy->UpdateHierarchyState(parent ? parent->activeInHierarchy_ : true);
  return copy;
}

// Marks the whole subtree at once, so lookups and phases skip it from now on, but queues only its
// root. A later Destroy of a marked descendant returns early and is not queued twice.
void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyPending_ = true;
    for (GameObject* child : o->children_) stack.push_back(child);
  }
  pendingDestroy_.push_back(object->ref());
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyed_ || component->destroyPending_) return;
  component->destroyPending_ = true;
  pendingComponentDestroy_.push_back(component->ref());
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (object) object->root()->persistent_ = true;
}

GameObject* Engine::Find(const std::string& nameOrPath) const {
  if (nameOrPath.find('/') != std::string::npos) {
    // For "/World/Door", start is 1 and slash is 6, so the root name is "World" and "Door" is
    // looked up beneath it. When that fails, the search goes on to the next root of the same name.
    size_t start = nameOrPath[0] == '/' ? 1 : 0;
    size_t slash = nameOrPath.find('/', start);
    std::string rootName = nameOrPath.substr(start, slash - start);
    for (auto& o : objects_) {
      if (o->parent_ || o->name_ != rootName || o->destroyPending_) continue;
      if (slash == std::string::npos) return o->activeInHierarchy_ ? o.get() : nullptr;
      GameObject* found = o->FindByPath(nameOrPath.substr(slash + 1));
      if (found && found->activeInHierarchy_) return found;
    }
    return nullptr;
  }
  for (auto& o : objects_)
    if (o->name_ == nameOrPath && o->activeInHierarchy_ && !o->destroyPending_) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->tag_ == tag && o->activeInHierarchy_ && !o->destroyPending_) out.push_back(o.get());
  return out;
}

void Engine::AddModule(EngineModule* module) {
  if (std::find(modules_.begin(), modules_.end(), module) == modules_.end()) modules_.push_back(module);
}

void Engine::RemoveModule(EngineModule* module) { std::erase(modules_, module); }

// Objects created during a phase are absent from its snapshot and wait for a later one. The raw
// pointers hold because Step releases objects only after its phases.
void Engine::TakeSnapshot() {
  snapshot_.clear();
  snapshot_.reserve(objects_.size());
  for (auto& o : objects_) snapshot_.push_back(o.get());
}

template <class F>
void Engine::ForEachComponent(F&& f, bool startedOnly) {
  TakeSnapshot();
  for (GameObject* o : snapshot_) {
    if (o->destroyPending_ || !o->activeInHierarchy_) continue;
    // The count is fixed here, so components a hook adds to this object are left for a later pass.
    // Access by index survives the vector growing.
    size_t n = o->components_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = o->components_[i].get();
      if (!c->activeAndEnabled_ || c->destroyPending() || (startedOnly && !c->started_)) continue;
      f(*c);
      // The hook may have destroyed or deactivated its own object, in which case its remaining
      // components are skipped.
      if (o->destroyPending_ || !o->activeInHierarchy_) break;
    }
  }
}

void Engine::RunStarts() {
  ForEachComponent(
      [](Component& c) {
        if (c.started_) return;
        // Set before the call, so a nested pass would not start the component twice.
        c.started_ = true;
        c.Start();
      },
      false);
}

// Fixed steps come before RunStarts and skip components not yet started, so a new component gets
// Start and Update in this frame and its first FixedUpdate in a later one. Destruction follows
// rendering, and pending scene work runs after that, outside the frame.
void Engine::Step(int64_t deltaUs, int64_t realDeltaUs) {
  inFrame_ = true;
  time_.BeginFrame(deltaUs, realDeltaUs);
  mainThread_.Drain();
  // Iterates over a copy, since a module may add or remove modules from its callback.
  for (EngineModule* m : std::vector<EngineModule*>(modules_)) m->BeginFrame(*this);
  while (time_.NextFixedStep()) {
    ForEachComponent([](Component& c) { c.FixedUpdate(); }, true);
    for (EngineModule* m : std::vector<EngineModule*>(modules_)) m->FixedStep(*this);
  }
  RunStarts();
  ForEachComponent([](Component& c) { c.Update(); }, true);
  routines_.Tick();
  tweens_.Tick();
  ForEachComponent([](Component& c) { c.LateUpdate(); }, true);
  for (EngineModule* m : std::vector<EngineModule*>(modules_)) m->Render(*this);
  FlushDestroys();
  inFrame_ = false;
  scenes_.ProcessPending();
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused == applicationPaused_) return;
  applicationPaused_ = paused;
  // A copy of its own, so that a call from inside a hook leaves that phase's snapshot alone.
  const std::vector<std::shared_ptr<GameObject>> objects = objects_;
  for (const std::shared_ptr<GameObject>& o : objects) {
    if (o->destroyPending_ || !o->activeInHierarchy_) continue;
    // The copied list keeps the loop valid when a hook adds components.
    const std::vector<std::shared_ptr<Component>> components = o->components_;
    for (const std::shared_ptr<Component>& c : components)
      if (c->activeAndEnabled_ && !c->destroyPending()) c->OnApplicationPause(paused);
  }
}

void Engine::StopOwned(Component& component) { routines_.StopAll(component); }

// OnDisable runs first, then the routines stop. destroyed_ is set before OnDestroy, so
// StartRoutine refuses to start a routine from that hook.
void Engine::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  if (c->activeAndEnabled_) {
    c->activeAndEnabled_ = false;
    c->OnDisable();
  }
  StopOwned(*c);
  c->destroyed_ = true;
  if (c->awoken_) c->OnDestroy();
}

void Engine::DestroyNow(GameObject* object) {
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    // Pushed in reverse, so the first child is popped first and the subtree lists parents before
    // their children.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  // The whole subtree is deactivated before the second loop destroys any component in it.
  for (GameObject* o : subtree) {
    if (!o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = false;
    o->DeactivateComponents();
  }
  for (GameObject* o : subtree) {
    // The size is read again on each turn, so a component added by an OnDestroy hook is destroyed
    // too.
    for (size_t i = 0; i < o->components_.size(); ++i) DestroyComponentNow(o->components_[i].get());
    tweens_.KillAllOf(o);
    o->destroyed_ = true;
  }
  if (object->parent_) std::erase(object->parent_->children_, object);
  object->parent_ = nullptr;
}

void Engine::RemoveDestroyed() {
  // Released once both lists are whole again: a destructor may look at them.
  std::vector<std::shared_ptr<GameObject>> released;
  for (std::vector<std::shared_ptr<GameObject>>* list : {&objects_, &templates_}) {
    // Closes the gaps in place and keeps the order, on which the first match in Find depends. For
    // A, X, B with X destroyed, B moves to index 1, kept ends at 2 and the tail is erased.
    size_t kept = 0;
    for (size_t i = 0; i < list->size(); ++i) {
      std::shared_ptr<GameObject>& o = (*list)[i];
      if (o->destroyed_)
        released.push_back(std::move(o));
      else if (kept++ != i)
        (*list)[kept - 1] = std::move(o);
    }
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(kept), list->end());
  }
}

void Engine::FlushDestroys() {
  // Taken out of the object lists together at the end: one pass over them, not one per destroyed root.
  bool destroyed = false;
  // OnDestroy hooks may destroy more; keep going until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    // The queue is moved out before the loop, because hooks may append to it; new entries are
    // handled on the next round.
    auto components = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      // Read before the component is destroyed, since its owner's list must drop it afterwards.
      GameObject* owner = c->object_;
      DestroyComponentNow(c);
      if (owner) std::erase_if(owner->components_, [c](const auto& p) { return p.get() == c; });
    }
    auto objects = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) {
        DestroyNow(o);
        destroyed = true;
      }
  }
  if (destroyed) RemoveDestroyed();
}

// Clears scene objects and templates, sparing roots marked persistent. Only roots are queued, as
// Destroy covers their subtrees. The pool is cleared after the flush, once OnDestroy hooks have
// run.
void Engine::UnloadSceneObjects() {
  FlushDestroys();
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->parent_ && !o->persistent_) roots.push_back(o.get());
  for (GameObject* o : roots) Destroy(o);
  for (auto& t : templates_)
    if (!t->parent_ && !t->persistent_) Destroy(t.get());
  FlushDestroys();
  pool_.Clear();
}

}  // namespace engine
