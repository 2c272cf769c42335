#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "gameplay/effects/EffectType.h"

namespace engine {
class GameObject;
}  // namespace engine
class EffectGetCoinUI;

// Plays pooled particle effects under its object and hands coin flights to its coin-fly effects in
// turn, so that several flights can run at once.
class EffectManager : public engine::Component {
  ENGINE_COMPONENT(EffectManager)

 public:
  std::vector<engine::Ref<engine::GameObject>> listEffect;  // particle templates, by EffectType
  std::vector<engine::Ref<EffectGetCoinUI>> listFXGetCoinUI;
  // The next coin-fly effect, taken modulo the list's size; a copy starts again at 0.
  engine::PlayState<int> currentEffectGetCoinIndex;

  // Spawns the effect's template from the pool under this object at local position, restarts and
  // plays its particles, and recycles it after maxTimeAlive seconds of game time (a routine of this
  // component). A type with no template in the list plays nothing (a warning is logged).
  void PlayFXWorldSpace(EffectType effectType, engine::Vec3 position, float maxTimeAlive);
  // Starts the next coin-fly effect from trfStartPoint; onComplete is handed to its PlayEffect. With
  // no coin-fly effect to use, onComplete runs at once (a warning is logged).
  void PlayFXGetCoinUI(engine::GameObject* trfStartPoint, std::function<void()> onComplete);
};
