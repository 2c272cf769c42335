/*
 * Pairs originals with their copies by shared ownership, then uses the pairs to point noted
 * references at the copies. RemapRecorded has to wait until the tree is fully copied, since a
 * reference may lead to an object copied later.
 */
#include "engine/core/CloneMap.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

void CloneMap::Add(const GameObject* original, GameObject* copy) {
  AddOwned(original->weak_from_this(), original, copy->shared_from_this());
}

void CloneMap::Add(const Component* original, Component* copy) {
  AddOwned(original->weak_from_this(), original, copy->shared_from_this());
}

void CloneMap::AddOwned(std::weak_ptr<const void> originalOwner, const void* original,
                        std::shared_ptr<void> copy) {
  // The key is ordered by owner, not address, so a pointer to a base of the original finds the
  // same entry.
  counterparts_[std::move(originalOwner)] = Counterpart{original, std::move(copy)};
}

std::shared_ptr<void> CloneMap::CounterpartOf(const std::shared_ptr<const void>& target) const {
  if (!target) return nullptr;
  auto it = counterparts_.find(target);
  if (it == counterparts_.end()) return nullptr;
  // The copy has the original's type, so target's part sits at the same offset in it.
  const Counterpart& c = it->second;
  // With the original at 1000, target at 1016 and the copy at 5000, the result points at 5016 and
  // shares the copy's ownership.
  std::intptr_t offset =
      reinterpret_cast<std::intptr_t>(target.get()) - reinterpret_cast<std::intptr_t>(c.original);
  void* part = reinterpret_cast<void*>(reinterpret_cast<std::intptr_t>(c.copy.get()) + offset);
  return std::shared_ptr<void>(c.copy, part);
}

CloneMap::Recording::Recording(CloneMap& map) : previous_(recording_) { recording_ = &map; }

// Puts the outer map back, so nested recordings must end in reverse order.
CloneMap::Recording::~Recording() { recording_ = previous_; }

void CloneMap::Forget(const void* ref) {
  std::erase_if(notes_, [ref](const auto& note) { return note.first == ref; });
}

void CloneMap::RemapRecorded() {
  for (const auto& [ref, remap] : notes_) remap(ref, *this);
  notes_.clear();
}

}  // namespace engine
