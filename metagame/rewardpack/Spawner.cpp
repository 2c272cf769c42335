/*
 * OnEnable starts Spawn as a routine, and spawned_ is both the list of copies to remove and the
 * list that the new run fills.
 */
#include "metagame/rewardpack/Spawner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void Spawner::OnEnable() { StartRoutine(Spawn()); }

engine::Routine Spawner::Spawn() {
  std::vector<engine::Ref<engine::GameObject>>& spawned = spawned_;
  // A copy may already be gone, in which case its reference yields null and is skipped.
  for (const engine::Ref<engine::GameObject>& old : spawned)
    if (engine::GameObject* o = old.get()) engine().Destroy(o);
  // The old copies leave their parent at the end of this frame: the place is read after that.
  co_await engine::NextFrame{};
  spawned.clear();
  engine::GameObject* prototype = spawnPrototype.get();
  if (!prototype) co_return;
  engine::Ref<engine::GameObject> templateRef = prototype->ref();
  prototype->SetActive(false);
  // Read once and reused: with place 2, the second copy takes 2 and pushes the first to 3.
  const int place = prototype->GetSiblingIndex();
  for (int i = 0; i < spawnCount; ++i) {
    // Resolved again on each pass, because the template may be destroyed during the wait.
    engine::GameObject* source = templateRef.get();
    if (!source) co_return;
    engine::GameObject* copy = engine().Instantiate(source, source->parent());
    spawned.push_back(copy->ref());
    copy->SetActive(true);
    copy->SetSiblingIndex(place);
    co_await engine::WaitSeconds{spawnDelay};
  }
}
