#include "engine/core/CloneMap.h"

namespace engine {

GameObject* CloneMap::Find(const GameObject* original) const {
  auto it = objects_.find(original);
  return it == objects_.end() ? nullptr : it->second;
}

Component* CloneMap::Find(const Component* original) const {
  auto it = components_.find(original);
  return it == components_.end() ? nullptr : it->second;
}

}  // namespace engine
