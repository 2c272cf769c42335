/*
 * Keeps the object tree and turns changes in it into component hooks. SetActive and SetParent both
 * end in UpdateHierarchyState, which recomputes the cached activeInHierarchy_ from the parent's
 * and walks down, running Awake, OnEnable or OnDisable where it flips. Attach runs the same
 * enabling steps for one component added to an object that is already active. Parent links and
 * child lists hold raw pointers and must change together.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name, uint64_t id)
    : engine_(&engine), name_(std::move(name)), id_(id), transform_(this) {}

GameObject::~GameObject() = default;

bool GameObject::isTemplate() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->templateRoot_;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent only the flag changes; the hooks run once the parent becomes active.
  UpdateHierarchyState(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateHierarchyState(bool parentActive) {
  bool now = activeSelf_ && parentActive && !templateRoot_ && !destroyPending_;
  // An unchanged state ends the walk, since the descendants depend on this object only through
  // activeInHierarchy_.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now)
    ActivateComponents();
  else
    DeactivateComponents();
  // Index loop: a hook may add children while we walk them.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateHierarchyState(activeInHierarchy_);
}

void GameObject::ActivateComponents() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // Checked for each component, because an earlier one's hook may have deactivated this object.
    if (c->destroyed_ || !activeInHierarchy_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    // Awake may have disabled or destroyed the component or deactivated the object, so everything
    // is tested again before OnEnable.
    if (c->enabled_ && !c->activeAndEnabled_ && activeInHierarchy_ && !c->destroyed_) {
      c->activeAndEnabled_ = true;
      c->OnEnable();
    }
  }
}

void GameObject::DeactivateComponents() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->activeAndEnabled_) {
      // Cleared before the hook, so a nested deactivation cannot run OnDisable twice.
      c->activeAndEnabled_ = false;
      c->OnDisable();
    }
    engine_->routines().StopAll(*c);
  }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read while the old parent is still linked; restored below under the new one.
  Vec3 world = transform_.position();
  float worldRotation = transform_.rotation();
  if (parent_) {
    // From the back: the child that leaves is most often the newest (a pooled instance taken from the
    // pool's root), so a long list of children costs nothing.
    std::vector<GameObject*>& siblings = parent_->children_;
    auto it = std::find(siblings.rbegin(), siblings.rend(), this);
    if (it != siblings.rend()) siblings.erase(std::next(it).base());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    transform_.SetPosition(world);
    transform_.SetRotation(worldRotation);
  }
  UpdateHierarchyState(parent_ ? parent_->activeInHierarchy_ : true);
}

int GameObject::GetSiblingIndex() const {
  if (!parent_) return 0;
  const std::vector<GameObject*>& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  std::vector<GameObject*>& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  siblings.erase(it);
  // Clamped after the erase: with four children, index 9 leaves three siblings and becomes 3, the
  // last place.
  const int place = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + place, this);
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (GameObject* c : children_)
    if (c->name_ == name && !c->destroyPending_) return c;
  return nullptr;
}

GameObject* GameObject::FindByPath(const std::string& path) const {
  const GameObject* o = this;
  size_t start = 0;
  while (o && start <= path.size()) {
    size_t end = path.find('/', start);
    std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Empty parts are skipped, so "/A//B/" finds the same object as "A/B".
    if (!part.empty()) o = o->FindChild(part);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // A path without any names never leaves this object and gives null.
  return const_cast<GameObject*>(o == this ? nullptr : o);
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  component->object_ = this;
  // The raw pointer stays valid if Awake adds components and components_ reallocates, as the
  // component itself does not move.
  Component* raw = component.get();
  components_.push_back(std::move(component));
  if (activeInHierarchy_) {
    raw->awoken_ = true;
    raw->Awake();
    if (raw->enabled_ && activeInHierarchy_ && !raw->destroyed_ && !raw->activeAndEnabled_) {
      raw->activeAndEnabled_ = true;
      raw->OnEnable();
    }
  }
}

}  // namespace engine
