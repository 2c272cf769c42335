#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Component;

// Built while a template is instantiated (Engine::Instantiate): it maps each original object and
// component to its copy, and it points the references of the copy that lead into the copied tree at
// their copies.
//
// References remap themselves, so that no component lists its reference fields: while a CloneMap
// records (Recording), every Ref copied or moved on this thread notes its own address here, and
// RemapRecorded, once the whole tree is copied, points each noted Ref whose target was copied at that
// copy. A field cannot be left out: whatever holds a Ref (a member, a container, a struct, a captured
// callback), the component's copy constructor copies it, and that copy is what notes it. A Ref
// destroyed while recording takes its note back, so temporaries leave nothing behind. A Ref whose
// target lies outside the copied tree (another object, a template) keeps its target; a
// PlayState<Ref<...>> is not copied at all. Refs copied outside an instantiation are never touched.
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
