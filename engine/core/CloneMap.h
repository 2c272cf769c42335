#pragma once
#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Component;

// Built while a template is instantiated: maps each original object and component to its copy, so that
// a copied component can point its references at the copy instead of the original.
class CloneMap {
 public:
  void Add(const GameObject* original, GameObject* copy) { objects_[original] = copy; }
  void Add(const Component* original, Component* copy) { components_[original] = copy; }

  GameObject* Find(const GameObject* original) const;
  Component* Find(const Component* original) const;

  // Points ref at the copy of its target when the target was part of the copied tree.
  template <class T>
  void Remap(Ref<T>& ref) const {
    T* target = ref.get();
    if (!target) return;
    if constexpr (std::is_base_of_v<GameObject, T>) {
      if (GameObject* copy = Find(target)) ref = RefOf(static_cast<T*>(copy));
    } else {
      if (Component* copy = Find(static_cast<const Component*>(target))) ref = RefOf(static_cast<T*>(copy));
    }
  }

 private:
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace engine
