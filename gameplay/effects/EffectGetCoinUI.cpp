/*
 * Plays a coin flight on a canvas with a fixed set of reusable coin images. Awake collects the
 * expand points and builds the coins; PlayEffect scatters them round the start, spins them and
 * launches them one after another through FlyCoin, which chains the spread leg to the leg toward
 * the end. Caller completion runs on its own timed wait, while the last coin's landing hides the
 * container. A pending completion is emptied before it runs, so it is called once, whether by the
 * wait or by the next play.
 */
#include "gameplay/effects/EffectGetCoinUI.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/helpers/ToolUtils.h"
#include "gameplay/effects/EffectPlacement.h"

using engine::GameObject;
using engine::Vec3;

int EffectGetCoinUI::GetSizeOfEffectElement() const {
  if (typeEffectGetCoin == Type_Effect_Get_Coin::STATIC_EXPAND_POSITION)
    return static_cast<int>(listPointExpand.size());
  // A negative amount counts as no coins.
  return std::max(amountCoinElement, 0);
}

void EffectGetCoinUI::Awake() {
  float screenWidth = engine::Canvas::ScreenSize().x;
  // Narrow screens shrink the spread in proportion: at 540 pixels a distance of 200 becomes 100.
  // Widths of 1080 and above leave it alone.
  if (screenWidth < 1080) maxDistanceExpand *= screenWidth / 1080;

  // Gathered before the coins are made, because the static mode takes its coin count from this
  // list.
  listPointExpand.clear();
  if (GameObject* points = pointsContainer.get())
    for (GameObject* child : points->children()) listPointExpand.push_back(child->ref());

  GameObject* container = trfCoinContainer.get();
  if (container) container->SetActive(false);

  engine::Random& random = engine::Random::Shared();
  int n = GetSizeOfEffectElement();
  listCoinElement.clear();
  GameObject* prefab = coinPrefabs.get();
  for (int i = 0; prefab && i < n; ++i) {
    GameObject* coin = engine().Instantiate(prefab, container);
    coin->SetActive(false);
    // A coin with a rect is resized through its size, leaving its scale alone; one without is
    // scaled instead.
    float factor = random.Range(0.75f, 1.1f);
    if (auto* rt = coin->GetComponent<engine::RectTransform>())
      rt->SetSizeDelta(rt->sizeDelta() * factor);
    else
      coin->transform().SetLocalScale(coin->transform().localScale() * factor);
    coin->transform().SetLocalRotation(static_cast<float>(random.Range(0, 360)));
    listCoinElement.push_back(coin->ref());
  }
  // One slot per coin, in the same order as listCoinElement.
  moves_.assign(listCoinElement.size(), {});
}

void EffectGetCoinUI::StopEffect() {
  for (size_t i = 0; i < listCoinElement.size(); ++i) {
    if (i < moves_.size()) moves_[i].Kill();
    if (GameObject* coin = listCoinElement[i].get()) coin->SetActive(false);
  }
  StopAllRoutines();
}

void EffectGetCoinUI::PlayEffect(std::function<void()> onComplete) {
  if (OnComplete) {
    // Emptied before the call, so a completion that plays again finds nothing pending and does not
    // run itself a second time.
    std::function<void()> pending = std::exchange(OnComplete, nullptr);
    pending();
  }
  // Shown again here because the last coin's landing in the previous play hides it.
  if (GameObject* container = trfCoinContainer.get()) container->SetActive(true);
  // Comes before the new waits are started, since it also stops delayed launches and the
  // completion wait left from the last play.
  StopEffect();

  engine::Camera* camera = mainCamera.get();
  startPos = EffectPlacement::ScreenPointOf(startObj.get(), camera);
  endPos = EffectPlacement::ScreenPointOf(endObj.get(), camera);

  engine::Random& random = engine::Random::Shared();
  auto sign = [&random] { return random.Range(0, 2) == 0 ? -1.0f : 1.0f; };
  const float e = maxDistanceExpand;
  const int n = static_cast<int>(listCoinElement.size());
  const bool isStatic = typeEffectGetCoin == Type_Effect_Get_Coin::STATIC_EXPAND_POSITION;
  for (int i = 0; i < n; ++i) {
    GameObject* coin = listCoinElement[i].get();
    if (!coin) continue;
    // A single coin has no spread to share out (n - 1 would be 0): it keeps the base offset only.
    float along = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    // Coins begin already scattered. With e = 200 and 5 coins, the distance on each axis is 60 for
    // coin 0, 110 for coin 2 and 160 for coin 4.
    float s1 = sign(), s2 = sign();
    EffectPlacement::PlaceAt(coin, {startPos.x + s1 * (e * 0.5f * along + e * 0.3f),
                                    startPos.y + s2 * (e * 0.5f * along + e * 0.3f), startPos.z});
    coin->transform().SetLocalRotation(static_cast<float>(random.Range(0, 360)));
    // The spin goes from the random angle to 1300 degrees, so it turns at least 940. With the
    // default times it lasts 1.95 seconds, ending just before the first coin lands.
    engine::Tweens::To<float>(
        coin, [coin] { return coin->transform().localRotation(); },
        [coin](float degrees) { coin->transform().SetLocalRotation(degrees); }, 1300.0f,
        timeAniExpand + timeAniBack - 0.05f)
        .SetEase(engine::Ease::Linear);
    coin->SetActive(true);

    // In the static mode a missing point adds nothing, and the coin gathers at startPos itself.
    Vec3 target;
    if (isStatic) {
      GameObject* point =
          static_cast<size_t>(i) < listPointExpand.size() ? listPointExpand[i].get() : nullptr;
      target = startPos + EffectPlacement::WorldPositionOf(point) * e;
    } else {
      // Signs are drawn afresh, so a coin may cross the start point on its way out. With e = 200
      // the distance on each axis runs from 60 for the first coin to 200 for the last.
      float s3 = sign(), s4 = sign();
      target = {startPos.x + s3 * (e * 0.7f * along + e * 0.3f),
                startPos.y + s4 * (e * 0.7f * along + e * 0.3f), startPos.z};
    }
    // At the default spacing coin 0 leaves at once and coin 9 after 0.45 seconds.
    float delay = timeSpaceBetweenEachCoin * static_cast<float>(i);
    if (delay <= 0)
      FlyCoin(i, target);
    else
      ToolUtils::DelayFunction(
          this, [this, i, target] { FlyCoin(i, target); }, delay);
  }
  ToolUtils::DelayFunction(
      this,
      [this] {
        // The member is read when the wait ends. It is emptied before the call, so a new
        // completion stored by a replay is not wiped afterwards.
        if (!OnComplete) return;
        std::function<void()> pending = std::exchange(OnComplete, nullptr);
        pending();
      },
      timeAniExpand + timeAniBack);
  OnComplete = std::move(onComplete);
}

// Runs one coin's two legs, keeping the current one in the coin's slot so that StopEffect can kill
// it. The coin is looked up again here because a delayed launch may find it gone.
void EffectGetCoinUI::FlyCoin(int index, Vec3 expandTarget) {
  GameObject* coin = listCoinElement[index].get();
  if (!coin) return;
  engine::Ref<EffectGetCoinUI> self = ref<EffectGetCoinUI>();
  engine::Ref<GameObject> coinRef = coin->ref();
  // Launch delays grow with the index, so with a positive spacing the highest index lands last and
  // its landing may hide the container.
  bool last = index == static_cast<int>(listCoinElement.size()) - 1;
  moves_[index] =
      EffectPlacement::MoveTo(coin, expandTarget, timeAniExpand).OnComplete([self, coinRef, index, last] {
        EffectGetCoinUI* effect = self.get();
        GameObject* c = coinRef.get();
        if (!effect || !c) return;
        effect->moves_[index] =
            EffectPlacement::MoveTo(c, effect->endPos, effect->timeAniBack).OnComplete([self, coinRef, last] {
              if (GameObject* landed = coinRef.get()) landed->SetActive(false);
              if (!last) return;
              if (EffectGetCoinUI* e = self.get())
                if (GameObject* container = e->trfCoinContainer.get()) container->SetActive(false);
            });
      });
}
