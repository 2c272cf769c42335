#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Component;

// Built while a template is instantiated: it maps each original object and component to its copy, and
// it points the references of the copy that lead into the copied tree at their copies.
//
// References remap themselves: while a CloneMap records (Recording), every Ref that is copied or moved
// on this thread notes its own address here, and RemapRecorded then points each noted Ref whose target
// was copied at that copy. A component's copy constructor copies its Ref members (alone, in
// containers, in structs, in captured callbacks), so each of them is noted, whoever wrote the field
// and whenever; there is no list of reference fields to keep. A Ref destroyed while recording takes
// its note back, so temporaries leave nothing behind. A Ref whose target lies outside the copied tree
// (another object, a template) keeps it; a PlayState<Ref<...>> is not copied at all.
class CloneMap {
 public:
  using RemapFn = void (*)(void* ref, const CloneMap& map);

  CloneMap() = default;
  CloneMap(const CloneMap&) = delete;
  CloneMap& operator=(const CloneMap&) = delete;

  // Records that copy is the copy of original. Both must be alive and held by the engine.
  void Add(const GameObject* original, GameObject* copy);
  void Add(const Component* original, Component* copy);

  // The part of the copy that corresponds to target (an object or component, or a base of one, that
  // is held by a shared_ptr); null when its owner was not copied.
  std::shared_ptr<void> CounterpartOf(const std::shared_ptr<const void>& target) const;

  // While alive, this map records the Refs copied on this thread (an inner Recording of another map
  // takes over until it ends).
  class Recording {
   public:
    explicit Recording(CloneMap& map);
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
    ~Recording();

   private:
    CloneMap* previous_;
  };

  // Remaps every Ref noted so far (see the class comment); call it before the recording ends.
  void RemapRecorded();

  // The map recording on this thread, or null. Used by Ref.
  static CloneMap* recording() { return recording_; }
  void Note(void* ref, RemapFn remap) { notes_.emplace_back(ref, remap); }
  void Forget(const void* ref);

  // Remaps one reference now (for components that still list their references by hand).
  template <class R>
  void Remap(R& ref) const {
    ref.RemapIn(*this);
  }

 private:
  struct Counterpart {
    const void* original;       // the original as the Add that made this entry saw it
    std::shared_ptr<void> copy;  // the copy, seen the same way
  };
  void AddOwned(std::weak_ptr<const void> originalOwner, const void* original, std::shared_ptr<void> copy);

  static inline thread_local CloneMap* recording_ = nullptr;
  std::map<std::weak_ptr<const void>, Counterpart, std::owner_less<>> counterparts_;
  std::vector<std::pair<void*, RemapFn>> notes_;
};

}  // namespace engine
