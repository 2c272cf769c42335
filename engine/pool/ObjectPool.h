#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {

class Engine;
class GameObject;

// Names one spawn of a pooled instance. Recycling through a ticket works only while that spawn is
// live, so a late callback cannot recycle the object after it has been spawned again.
struct PoolTicket {
  Ref<GameObject> object;
  uint64_t generation = 0;  // 0 names no spawn
};

// Pools of instances keyed by template (by its address; a pool whose template is destroyed is
// forgotten). Owned by the Engine; main thread only. The engine owns the instances; the pool holds
// weak handles and forgets an instance that someone else destroyed.
// Recycled instances wait, inactive, under a hidden inactive root object "ObjectPool" that the pool
// creates when first needed; it is a scene object and dies with the scene like every instance.
class ObjectPool {
 public:
  explicit ObjectPool(Engine& engine) : engine_(engine) {}
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // Takes a free instance of templ (the most recently recycled one) or instantiates a new one, puts
  // it under parent at localPosition with the template's rotation and scale, then activates it; the
  // cost does not grow with the number of instances the pool holds (amortised).
  // Awake runs once per instance, OnEnable at every spawn. Hooks run before this returns and may
  // spawn or recycle anything. Returns null for a null template.
  GameObject* Spawn(const GameObject* templ, GameObject* parent, Vec3 localPosition);
  // The same without a parent, at a world position.
  GameObject* Spawn(const GameObject* templ, Vec3 worldPosition);

  // Ends the object's current spawn: deactivates it (OnDisable runs), kills the tweens and stops the
  // routines of every object and component in its subtree, and parks it for reuse. Returns false and
  // does nothing when the object is not a spawned instance: never spawned, already recycled, or about
  // to be destroyed.
  bool Recycle(GameObject* object);
  // Recycles only if the ticket names the object's current spawn.
  bool Recycle(const PoolTicket& ticket);
  // Recycles every spawned instance of templ, in the order they were first made. Spawns made by hooks
  // during the call stay spawned.
  void RecycleAll(const GameObject* templ);

  bool IsSpawned(const GameObject* object) const;
  // A ticket for the object's current spawn; one with generation 0 when it is not spawned.
  PoolTicket Ticket(GameObject* object) const;
  int CountSpawned(const GameObject* templ) const;
  int CountFree(const GameObject* templ) const;

  // Forgets every pool (their instances are destroyed with the scene). Called by the Engine when a
  // scene is unloaded.
  void Clear();

 private:
  struct Instance {
    Ref<GameObject> object;
    const GameObject* templ;  // the pool's key, never dereferenced
    uint64_t generation = 0;  // of the current or last spawn
    bool spawned = false;
  };
  // Both lists may hold ids whose record has been forgotten (an instance destroyed elsewhere): readers
  // skip them, a take drops them, and a prune drops them all once the members have doubled since the
  // last one, so a spawn costs the same however large the pool.
  struct Pool {
    Ref<const GameObject> templ;
    std::vector<uint64_t> members;  // object ids, in the order the instances were made
    std::vector<uint64_t> free;     // object ids, most recently recycled last; taken from the back
    size_t pruneAt = 0;             // members' size that triggers the next prune
  };

  GameObject* SpawnAt(const GameObject* templ, GameObject* parent, Vec3 position);
  Pool& PoolOf(const GameObject* templ);
  // The record of a free instance taken off the pool's free list (O(1) amortised), or null.
  Instance* TakeFree(Pool& pool);
  void Prune(Pool& pool);
  void Forget(uint64_t id);
  const Instance* Live(const GameObject* object) const;
  int Count(const GameObject* templ, bool spawned) const;
  GameObject* Root();

  Engine& engine_;
  // Keyed by object id rather than address: ids are never reused.
  std::unordered_map<uint64_t, Instance> instances_;
  std::unordered_map<const GameObject*, Pool> pools_;
  Ref<GameObject> root_;
  uint64_t nextGeneration_ = 1;
};

}  // namespace engine
