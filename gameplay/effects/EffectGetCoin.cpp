/*
 * Plays a two-leg coin flight in world space with a fixed set of reusable coins. Awake builds the
 * hidden coins, and PlayEffect resets them to the start, sends each to its own spread point and
 * chains the flight to the end from the first tween's completion. The caller's completion hangs on
 * a separate timed wait, not on the coins, so it runs even when there are none. StopEffect cancels
 * both the tweens and that wait, and each play begins with it.
 */
#include "gameplay/effects/EffectGetCoin.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "foundation/helpers/ToolUtils.h"

using engine::GameObject;
using engine::Vec3;

int EffectGetCoin::GetSizeOfEffectElement() const {
  if (typeEffectGetCoin == Type_Effect_Get_Coin::STATIC_EXPAND_POSITION)
    return static_cast<int>(listPointExpand.size());
  // A negative amount counts as no coins.
  return std::max(amountCoinElement, 0);
}

void EffectGetCoin::Awake() {
  listObjImage.clear();
  int n = GetSizeOfEffectElement();
  GameObject* prefab = objImagePrefabs.get();
  // Without a prefab the loop ends before its first pass and the list stays empty.
  for (int i = 0; prefab && i < n; ++i) {
    GameObject* coin = engine().Instantiate(prefab, gameObject());
    coin->SetActive(false);
    coin->transform().SetLocalScale(scaleCoinElements);
    listObjImage.push_back(coin->ref());
  }
  // Kept the same length as listObjImage, because both are indexed by coin number.
  moves_.assign(listObjImage.size(), {});
  if (engine::Camera* camera = engine::Camera::main())
    transform().SetRotation(camera->transform().rotation());
}

void EffectGetCoin::StopEffect() {
  for (size_t i = 0; i < listObjImage.size(); ++i) {
    if (i < moves_.size()) moves_[i].Kill();
    if (GameObject* coin = listObjImage[i].get()) coin->SetActive(false);
  }
  // Also drops the pending completion wait, which is a routine of this component.
  StopAllRoutines();
}

void EffectGetCoin::FinishAni(int id) {
  if (id < 0 || static_cast<size_t>(id) >= listObjImage.size()) return;
  if (GameObject* coin = listObjImage[id].get()) coin->SetActive(false);
}

void EffectGetCoin::PlayEffect(std::function<void()> onComplete) {
  // Must come before the new wait is started below, since it stops this component's routines.
  StopEffect();
  startPos = startObj ? startObj->transform().position() : Vec3{};
  endPos = endObj ? endObj->transform().position() : Vec3{};

  engine::Random& random = engine::Random::Shared();
  auto sign = [&random] { return random.Range(0, 2) == 0 ? -1.0f : 1.0f; };
  const float e = maxDistanceExpand;
  const int n = static_cast<int>(listObjImage.size());
  const bool isStatic = typeEffectGetCoin == Type_Effect_Get_Coin::STATIC_EXPAND_POSITION;
  engine::Ref<EffectGetCoin> self = ref<EffectGetCoin>();
  for (int i = 0; i < n; ++i) {
    GameObject* coin = listObjImage[i].get();
    if (!coin) continue;
    coin->transform().SetPosition(startPos);
    coin->SetActive(true);

    Vec3 target;
    // The point's position times e is added to the start: start (1, 0, 0), point (2, 3, 0) and e =
    // 0.5 give (2, 1.5, 0). A missing point leaves the coin at the start.
    if (isStatic) {
      GameObject* point =
          static_cast<size_t>(i) < listPointExpand.size() ? listPointExpand[i].get() : nullptr;
      target = startPos + (point ? point->transform().position() : Vec3{}) * e;
    } else {
      // A single coin has no spread to share out (n - 1 would be 0): it keeps the base offset only.
      float along = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
      // Each axis gets its own sign but the same distance. With e = 1 and 10 coins, coin 0 goes
      // 0.3 out on both axes and coin 9 goes 1.0.
      float s3 = sign(), s4 = sign();
      target = {startPos.x + s3 * (e * 0.7f * along + e * 0.3f),
                startPos.y + s4 * (e * 0.7f * along + e * 0.3f), startPos.z};
    }
    // The callbacks hold references instead of pointers, so a coin or component gone by then is
    // noticed and skipped.
    engine::Ref<GameObject> coinRef = coin->ref();
    moves_[i] = engine::Tweens::Move(coin, target, timeAniExpand).OnComplete([self, coinRef, i] {
      EffectGetCoin* effect = self.get();
      GameObject* c = coinRef.get();
      if (!effect || !c) return;
      engine::Log::Info("moveback " + std::to_string(i));
      // The second leg takes over the coin's slot, so StopEffect can kill whichever leg is
      // running. Its goal is the endPos taken at play start, so moving endObj meanwhile does not
      // redirect it.
      effect->moves_[i] = engine::Tweens::Move(c, effect->endPos, effect->timeAniBack).OnComplete([coinRef] {
        if (GameObject* landed = coinRef.get()) landed->SetActive(false);
      });
    });
  }
  ToolUtils::DelayFunction(
      this,
      [this] {
        // A copy: the completion may play again, which replaces the stored one.
        if (std::function<void()> completion = OnComplete) completion();
      },
      timeAniExpand + timeAniBack);
  OnComplete = std::move(onComplete);
}
