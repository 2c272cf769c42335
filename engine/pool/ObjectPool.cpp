#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

bool Gone(GameObject* object) { return !object || object->destroyPending(); }

// Members a pool gathers before its first prune.
constexpr size_t kFirstPrune = 64;

}  // namespace

GameObject* ObjectPool::Spawn(const GameObject* templ, GameObject* parent, Vec3 localPosition) {
  return SpawnAt(templ, parent, localPosition);
}

GameObject* ObjectPool::Spawn(const GameObject* templ, Vec3 worldPosition) {
  return SpawnAt(templ, nullptr, worldPosition);
}

GameObject* ObjectPool::SpawnAt(const GameObject* templ, GameObject* parent, Vec3 position) {
  if (!templ) return nullptr;
  Pool& pool = PoolOf(templ);
  GameObject* object = nullptr;
  // Records are nodes of instances_, so the pointer survives the insertions below.
  Instance* instance = TakeFree(pool);
  if (instance) {
    object = instance->object.get();
    // A reused instance looks like a new one, whatever a killed tween left behind.
    object->transform().SetLocalRotation(templ->transform().localRotation());
    object->transform().SetLocalScale(templ->transform().localScale());
  } else {
    if (pool.members.size() >= pool.pruneAt) Prune(pool);
    // Made under the inactive root, so that its first hooks run only once it is placed.
    object = engine_.Instantiate(templ, Root());
    pool.members.push_back(object->id());
    instance = &instances_.insert_or_assign(object->id(), Instance{object->ref(), templ}).first->second;
  }
  instance->spawned = true;
  instance->generation = nextGeneration_++;

  object->SetActive(false);  // no hooks: it is inactive under the root already
  object->SetParent(parent, false);
  if (parent)
    object->transform().SetLocalPosition(position);
  else
    object->transform().SetPosition(position);
  object->SetActive(true);
  return object;
}

bool ObjectPool::Recycle(GameObject* object) {
  if (!object) return false;
  auto it = instances_.find(object->id());
  if (it == instances_.end() || !it->second.spawned) return false;
  uint64_t id = object->id();
  if (object->destroyPending()) {
    Forget(id);
    return false;
  }
  // Marked first: a hook below that recycles the object again finds it recycled.
  it->second.spawned = false;
  const GameObject* key = it->second.templ;

  object->SetActive(false);
  // After the deactivation, so that whatever OnDisable started is dropped as well; inactive children
  // saw no deactivation, so every component is stopped explicitly.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    engine_.tweens().KillAllOf(o);
    for (auto& component : o->components()) component->StopAllRoutines();
    for (GameObject* child : o->children()) stack.push_back(child);
  }

  // A hook may have destroyed the object, cleared the pools or spawned it again.
  it = instances_.find(id);
  if (it == instances_.end() || it->second.spawned) return true;
  if (object->destroyPending()) {
    Forget(id);
    return true;
  }
  object->SetParent(Root(), false);
  auto pool = pools_.find(key);
  if (pool != pools_.end()) pool->second.free.push_back(id);
  return true;
}

bool ObjectPool::Recycle(const PoolTicket& ticket) {
  GameObject* object = ticket.object.get();
  if (!object || ticket.generation == 0) return false;
  const Instance* instance = Live(object);
  if (!instance || !instance->spawned || instance->generation != ticket.generation) return false;
  return Recycle(object);
}

void ObjectPool::RecycleAll(const GameObject* templ) {
  auto pool = pools_.find(templ);
  if (pool == pools_.end()) return;
  // Tickets, not objects: an instance that a hook recycles and spawns again keeps its new spawn.
  std::vector<PoolTicket> spawned;
  for (uint64_t id : pool->second.members) {
    auto it = instances_.find(id);
    if (it != instances_.end() && it->second.spawned)
      spawned.push_back(PoolTicket{it->second.object, it->second.generation});
  }
  for (const PoolTicket& ticket : spawned) Recycle(ticket);
  pool = pools_.find(templ);
  if (pool != pools_.end()) Prune(pool->second);
}

bool ObjectPool::IsSpawned(const GameObject* object) const {
  const Instance* instance = Live(object);
  return instance && instance->spawned;
}

PoolTicket ObjectPool::Ticket(GameObject* object) const {
  if (!object) return {};
  const Instance* instance = Live(object);
  return PoolTicket{object->ref(), instance && instance->spawned ? instance->generation : 0};
}

int ObjectPool::CountSpawned(const GameObject* templ) const { return Count(templ, true); }

int ObjectPool::CountFree(const GameObject* templ) const { return Count(templ, false); }

void ObjectPool::Clear() {
  instances_.clear();
  pools_.clear();
  root_.reset();
}

ObjectPool::Pool& ObjectPool::PoolOf(const GameObject* templ) {
  Pool& pool = pools_[templ];
  if (!pool.templ) {
    // New, or its template died and another now has its address: start afresh.
    for (uint64_t id : pool.members) instances_.erase(id);
    pool = Pool{};
    pool.templ = Ref<const GameObject>(templ->shared_from_this());
  }
  return pool;
}

ObjectPool::Instance* ObjectPool::TakeFree(Pool& pool) {
  while (!pool.free.empty()) {
    uint64_t id = pool.free.back();
    pool.free.pop_back();
    auto it = instances_.find(id);
    if (it == instances_.end()) continue;  // forgotten
    GameObject* object = it->second.object.get();
    if (!Gone(object) && !it->second.spawned) return &it->second;
    if (Gone(object)) Forget(id);
  }
  return nullptr;
}

void ObjectPool::Prune(Pool& pool) {
  auto gone = [this](uint64_t id) {
    auto it = instances_.find(id);
    return it == instances_.end() || Gone(it->second.object.get());
  };
  for (uint64_t id : pool.members)
    if (gone(id)) instances_.erase(id);
  // Both lists read instances_, so drop the ids whose record has gone (now or earlier).
  auto unknown = [this](uint64_t id) { return instances_.count(id) == 0; };
  std::erase_if(pool.members, unknown);
  std::erase_if(pool.free, unknown);
  pool.pruneAt = std::max<size_t>(kFirstPrune, 2 * pool.members.size());
}

void ObjectPool::Forget(uint64_t id) {
  // The pool's lists keep the id until they next drop forgotten ones (TakeFree, Prune).
  instances_.erase(id);
}

const ObjectPool::Instance* ObjectPool::Live(const GameObject* object) const {
  if (!object) return nullptr;
  auto it = instances_.find(object->id());
  if (it == instances_.end() || it->second.object.get() != object || object->destroyPending()) return nullptr;
  return &it->second;
}

int ObjectPool::Count(const GameObject* templ, bool spawned) const {
  auto pool = pools_.find(templ);
  if (pool == pools_.end() || !pool->second.templ) return 0;
  int n = 0;
  for (uint64_t id : pool->second.members) {
    auto it = instances_.find(id);
    if (it != instances_.end() && it->second.spawned == spawned && !Gone(it->second.object.get())) ++n;
  }
  return n;
}

GameObject* ObjectPool::Root() {
  GameObject* root = root_.get();
  if (Gone(root)) {
    root = engine_.CreateObject("ObjectPool");
    root->SetActive(false);
    root_ = root->ref();
  }
  return root;
}

}  // namespace engine
