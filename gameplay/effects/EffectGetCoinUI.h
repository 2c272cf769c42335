#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// A screen-space coin burst: coin images spread out around a start object, then fly to an end object
// (a coin counter, say). Coins are made once, when the component is created, under trfCoinContainer,
// which is hidden while idle; the container belongs on a canvas, whose units are screen pixels here.
// A start or end object on a canvas is placed by its rect's pivot, any other by mainCamera's view of
// its world position. All waits are routines of this component in game time.
class EffectGetCoinUI : public engine::Component {
  ENGINE_COMPONENT(EffectGetCoinUI)

 public:
  enum class Type_Effect_Get_Coin { DYNAMIC_EXPAND_POSITION = 0, STATIC_EXPAND_POSITION = 1 };

  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::GameObject> coinPrefabs;  // template of one coin image
  engine::Ref<engine::GameObject> trfCoinContainer;
  Type_Effect_Get_Coin typeEffectGetCoin = Type_Effect_Get_Coin::STATIC_EXPAND_POSITION;
  int amountCoinElement = 10;  // coins in the dynamic mode
  engine::Ref<engine::GameObject> pointsContainer;
  // Coins, expand points, the play's positions and a pending completion are not copied.
  engine::PlayState<std::vector<engine::Ref<engine::GameObject>>> listPointExpand;  // pointsContainer's children
  engine::Ref<engine::GameObject> startObj;
  engine::Ref<engine::GameObject> endObj;
  engine::PlayState<engine::Vec3> startPos;  // screen points, z = 0, taken at each play
  engine::PlayState<engine::Vec3> endPos;
  engine::Vec3 scaleCoinElements{1, 1, 1};  // not used by this variant
  float maxDistanceExpand = 1;
  float timeAniExpand = 0.8f;
  float timeAniBack = 1.2f;
  float timeSpaceBetweenEachCoin = 0.05f;
  engine::PlayState<std::vector<engine::Ref<engine::GameObject>>> listCoinElement;
  engine::PlayState<std::function<void()>> OnComplete;  // the pending completion

  // Runs a pending completion at once (an interrupted flight completes), restarts every coin from
  // startObj and keeps onComplete as the pending completion. It runs timeAniExpand + timeAniBack
  // seconds later, when the first coin lands; the others land up to (n - 1) x
  // timeSpaceBetweenEachCoin later. The completion may play again.
  void PlayEffect(std::function<void()> onComplete);
  // Stops the coins' moves, hides them and stops this component's routines. The coins' spins run on.
  void StopEffect();
  // The coin count: the expand points in the static mode, amountCoinElement in the dynamic one.
  int GetSizeOfEffectElement() const;

 protected:
  void Awake() override;

 private:
  void FlyCoin(int index, engine::Vec3 expandTarget);

  engine::PlayState<std::vector<engine::TweenHandle>> moves_;  // per coin: its running position tween
};
