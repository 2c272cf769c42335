#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/CloneMap.h"

namespace engine {

// A weak handle to an engine-owned object or component. It reads as none once its target has been
// destroyed (at the end of the frame in which Destroy was asked), never as a dangling pointer.
// A Ref copied while a template is instantiated follows the copy when its target was copied with it
// (see CloneMap); there is nothing to list or remap by hand.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(const std::shared_ptr<T>& target) : target_(target) {}
  explicit Ref(std::weak_ptr<T> target) : target_(std::move(target)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : target_(other.weak()) {
    NoteCopy();
  }
  Ref(const Ref& other) : target_(other.target_) { NoteCopy(); }
  Ref(Ref&& other) noexcept : target_(std::move(other.target_)) { NoteCopy(); }
  Ref& operator=(const Ref& other) {
    target_ = other.target_;
    NoteCopy();
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    target_ = std::move(other.target_);
    NoteCopy();
    return *this;
  }
  ~Ref() {
    if (CloneMap* map = CloneMap::recording()) map->Forget(this);
  }

  T* get() const { return target_.expired() ? nullptr : target_.lock().get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return !target_.expired(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return target_.expired(); }
  bool operator==(const T* p) const { return get() == p; }

  const std::weak_ptr<T>& weak() const { return target_; }
  void reset() { target_.reset(); }

 private:
  // Points this Ref at the copy of its target when map copied that target.
  void RemapIn(const CloneMap& map) {
    std::shared_ptr<T> target = target_.lock();
    if (std::shared_ptr<void> copy = map.CounterpartOf(target))
      target_ = std::shared_ptr<T>(copy, static_cast<T*>(copy.get()));
  }
  // While an instantiation records, notes this Ref so that it follows the copy (see CloneMap).
  void NoteCopy() {
    if (CloneMap* map = CloneMap::recording())
      map->Note(this, [](void* self, const CloneMap& m) { static_cast<Ref*>(self)->RemapIn(m); });
  }

  std::weak_ptr<T> target_;
};

// Ref of a live object or component (anything the engine holds by shared_ptr).
template <class T>
Ref<T> RefOf(T* target) {
  if (!target) return {};
  return Ref<T>(std::static_pointer_cast<T>(target->shared_from_this()));
}

}  // namespace engine
