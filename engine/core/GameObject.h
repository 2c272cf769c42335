#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

// A node of the scene: name, tag, layer, an own active flag, a parent, children and components.
// The engine owns every object; hold Ref<GameObject> across frames, raw pointers only within one.
// Create objects through Engine::CreateObject or Engine::Instantiate.
class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(Engine& engine, std::string name, uint64_t id);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  // Active in the hierarchy: own flag and every ancestor's set, and not a template.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs Awake / OnEnable or OnDisable on the subtree whose hierarchy state changes; deactivation
  // stops the routines of its components.
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  // Re-parents; worldPositionStays keeps the world position (else the local one).
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  const std::vector<GameObject*>& children() const { return children_; }
  // Its place among its parent's children, 0 first (drawn first, behind the others); 0 at the root.
  int GetSiblingIndex() const;
  // Moves it to that place among its siblings, clamped to their count; the others keep their order.
  // Nothing at the root.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  GameObject* FindChild(const std::string& name) const;  // direct child by name
  // A descendant by slash path of names ("Canvas/Panel/Button").
  GameObject* FindByPath(const std::string& path) const;
  GameObject* root();

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Adds a component; when the object is active in the hierarchy, Awake and OnEnable run before this
  // returns.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  Engine& engine() const { return *engine_; }
  uint64_t id() const { return id_; }
  bool isTemplate() const;
  bool isPersistent() const { return persistent_; }
  // Set by Engine::Destroy; the object is removed at the end of the frame.
  bool destroyPending() const { return destroyPending_; }
  Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }

 private:
  friend class Engine;
  friend class Component;

  void Attach(std::shared_ptr<Component> component);
  void UpdateHierarchyState(bool parentActive);
  void ActivateComponents();
  void DeactivateComponents();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (GameObject* child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  uint64_t id_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool templateRoot_ = false;
  bool persistent_ = false;
  bool destroyPending_ = false;
  bool destroyed_ = false;  // its destroy hooks have run; it leaves the engine's lists at the flush's end
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Transform transform_;
};

}  // namespace engine
