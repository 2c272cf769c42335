#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
}  // namespace engine

// A world-space coin burst: coins start at a start object, spread out and fly to an end object. Coins
// are made once, when the component is created, under its own object, which then turns to the main
// camera's rotation. All waits are routines of this component in game time.
class EffectGetCoin : public engine::Component {
  ENGINE_COMPONENT(EffectGetCoin)

 public:
  enum class Type_Effect_Get_Coin { DYNAMIC_EXPAND_POSITION = 0, STATIC_EXPAND_POSITION = 1 };

  engine::Ref<engine::GameObject> objImagePrefabs;  // template of one coin
  Type_Effect_Get_Coin typeEffectGetCoin = Type_Effect_Get_Coin::DYNAMIC_EXPAND_POSITION;
  int amountCoinElement = 10;                                    // coins in the dynamic mode
  std::vector<engine::Ref<engine::GameObject>> listPointExpand;  // expand points of the static mode
  engine::Ref<engine::GameObject> startObj;
  engine::Ref<engine::GameObject> endObj;
  // Coins, the play's positions and the stored completion are not copied.
  engine::PlayState<engine::Vec3> startPos;  // world positions, taken at each play
  engine::PlayState<engine::Vec3> endPos;
  engine::Vec3 scaleCoinElements{1, 1, 1};
  float maxDistanceExpand = 1;
  float timeAniExpand = 0.8f;
  float timeAniBack = 1.2f;
  engine::PlayState<std::vector<engine::Ref<engine::GameObject>>> listObjImage;
  engine::PlayState<std::function<void()>> OnComplete;  // the stored completion

  // Restarts every coin from startObj and stores onComplete, dropping (not running) the one stored
  // before; it runs timeAniExpand + timeAniBack seconds later and stays stored.
  void PlayEffect(std::function<void()> onComplete);
  // Stops the coins' moves, hides them and stops this component's routines.
  void StopEffect();
  // Hides coin id (nothing calls it).
  void FinishAni(int id);
  // The coin count: the expand points in the static mode, amountCoinElement in the dynamic one.
  int GetSizeOfEffectElement() const;

 protected:
  void Awake() override;

 private:
  engine::PlayState<std::vector<engine::TweenHandle>> moves_;  // per coin: its running position tween
};
