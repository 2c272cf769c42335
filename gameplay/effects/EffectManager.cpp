/*
 * Starts effects on request and leaves their endings to timed waits or to the effects themselves.
 * Particles are spawned from the engine's pool and handed back by a delayed recycle. Coin flights
 * go round the list of coin effects; when the turn comes back to one whose completion is still
 * pending, its PlayEffect runs that completion first.
 */
#include "gameplay/effects/EffectManager.h"

#include <climits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/helpers/ToolUtils.h"
#include "gameplay/effects/EffectGetCoinUI.h"

void EffectManager::PlayFXWorldSpace(EffectType effectType, engine::Vec3 position, float maxTimeAlive) {
  size_t index = static_cast<size_t>(effectType);
  // An index past the list and an empty slot are handled alike: both give no template.
  engine::GameObject* templ = index < listEffect.size() ? listEffect[index].get() : nullptr;
  if (!templ) {
    engine::Log::Warning("EffectManager: no particle effect " + std::to_string(index));
    return;
  }
  engine::Engine& e = engine();
  engine::GameObject* fx = e.pool().Spawn(templ, gameObject(), position);
  if (!fx) return;
  // Off and on again restarts the particles of an instance reused from the pool.
  fx->SetActive(false);
  fx->SetActive(true);
  if (auto* particles = fx->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
  engine::PoolTicket ticket = e.pool().Ticket(fx);
  engine::Engine* owner = &e;
  ToolUtils::DelayFunction(
      this, [owner, ticket] { owner->pool().Recycle(ticket); }, maxTimeAlive);
}

void EffectManager::PlayFXGetCoinUI(engine::GameObject* trfStartPoint, std::function<void()> onComplete) {
  EffectGetCoinUI* effect = nullptr;
  if (!listFXGetCoinUI.empty()) {
    int count = static_cast<int>(listFXGetCoinUI.size());
    // The double modulo keeps the slot in range even for a negative index: with 3 effects, 5 gives
    // 2 and -1 also gives 2.
    effect = listFXGetCoinUI[((currentEffectGetCoinIndex % count) + count) % count].get();
    // Counted up without end; past the int range it starts again rather than going negative.
    currentEffectGetCoinIndex = currentEffectGetCoinIndex == INT_MAX ? 0 : currentEffectGetCoinIndex + 1;
  }
  if (!effect) {
    engine::Log::Warning("EffectManager: no coin-fly effect to play");
    // Run even though nothing plays, so that a caller waiting on the flight can go on.
    if (onComplete) onComplete();
    return;
  }
  // Set before PlayEffect, which reads startObj to place the coins. A null start clears the one
  // left from an earlier flight, and the coins then start from the zero point.
  effect->startObj = trfStartPoint ? trfStartPoint->ref() : engine::Ref<engine::GameObject>();
  effect->PlayEffect(std::move(onComplete));
}
