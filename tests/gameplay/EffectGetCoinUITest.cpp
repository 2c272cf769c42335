#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/effects/EffectGetCoinUI.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// A canvas with a coin counter at the top right and two start points, and a coin-fly effect made the
// way a scene builder makes it.
class EffectGetCoinUITest : public ::testing::Test {
 protected:
  // With points, in the static mode on those points.
  void Build(int coins, float spread, GameObject* points = nullptr) {
    startA = Element("StartA", {100, 200});
    startB = Element("StartB", {500, 700});
    counter = Element("Counter", {900, 1800});
    GameObject* container = engine.CreateObject("Coins", canvas);
    container->AddComponent<engine::RectTransform>();  // centred: a parent frame off the canvas origin

    GameObject* coin = engine.CreateTemplate("Coin");
    coin->AddComponent<engine::RectTransform>()->SetSizeDelta({40, 40});
    coin->AddComponent<engine::Image>();

    GameObject* host = engine.CreateObject("EffectGetCoinUI");
    host->SetActive(false);
    effect = host->AddComponent<EffectGetCoinUI>();
    effect->coinPrefabs = coin->ref();
    effect->trfCoinContainer = container->ref();
    effect->typeEffectGetCoin = points ? EffectGetCoinUI::Type_Effect_Get_Coin::STATIC_EXPAND_POSITION
                                       : EffectGetCoinUI::Type_Effect_Get_Coin::DYNAMIC_EXPAND_POSITION;
    effect->pointsContainer = points ? points->ref() : engine::Ref<GameObject>();
    effect->amountCoinElement = coins;
    effect->maxDistanceExpand = spread;
    effect->startObj = startA->ref();
    effect->endObj = counter->ref();
    host->SetActive(true);
  }

  GameObject* Element(const char* name, Vec2 at) {
    GameObject* o = engine.CreateObject(name, canvas);
    o->AddComponent<engine::RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, at, {10, 10});
    return o;
  }

  GameObject* Coin(int i) const { return effect->listCoinElement[i].get(); }
  Vec2 CoinAt(int i) const { return Coin(i)->GetComponent<engine::RectTransform>()->CanvasPivot(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(10000);
  }

  engine::Random random{11};
  engine::Random::ScopedShared useRandom{random};
  engine::Engine engine;
  GameObject* canvas = [this] {
    GameObject* o = engine.CreateObject("Canvas");
    o->AddComponent<engine::RectTransform>();
    o->AddComponent<engine::Canvas>();
    return o;
  }();
  GameObject* startA = nullptr;
  GameObject* startB = nullptr;
  GameObject* counter = nullptr;
  EffectGetCoinUI* effect = nullptr;
};

TEST_F(EffectGetCoinUITest, CompletesWhenTheFirstCoinLandsAndTheLastLands045Later) {
  Build(10, 100);
  ASSERT_EQ(effect->listCoinElement.size(), 10u);
  EXPECT_FALSE(effect->trfCoinContainer->activeSelf());  // idle
  Frames(1);
  int completions = 0;
  effect->PlayEffect([&completions] { ++completions; });
  EXPECT_TRUE(effect->trfCoinContainer->activeSelf());

  Frames(199);  // 1.99 s
  EXPECT_EQ(completions, 0);
  Frames(1);  // 2.0 s: the first coin lands, the completion runs
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Coin(0)->activeSelf());
  EXPECT_TRUE(Coin(9)->activeSelf());
  Frames(44);  // 2.44 s: the last coin still flying
  EXPECT_TRUE(Coin(9)->activeSelf());
  EXPECT_TRUE(effect->trfCoinContainer->activeSelf());
  Frames(1);  // 2.45 s: it lands and the container hides
  EXPECT_FALSE(Coin(9)->activeSelf());
  EXPECT_FALSE(effect->trfCoinContainer->activeSelf());
  EXPECT_NEAR(CoinAt(9).x, 900, 1e-2);
  EXPECT_NEAR(CoinAt(9).y, 1800, 1e-2);
  Frames(300);
  EXPECT_EQ(completions, 1);
}

TEST_F(EffectGetCoinUITest, SecondPlayCompletesTheFirstAtOnceAndRestartsEveryCoinFromTheNewStart) {
  Build(10, 100);
  int first = 0, second = 0;
  effect->PlayEffect([&first] { ++first; });
  Frames(100);  // 1.0 s into the first flight
  effect->startObj = startB->ref();
  effect->PlayEffect([&second] { ++second; });
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);

  // Every coin is shown again around the new start, 30 to 80 units out on each axis.
  std::vector<Vec2> placed;
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(Coin(i)->activeSelf()) << i;
    Vec2 p = CoinAt(i);
    placed.push_back(p);
    EXPECT_GE(std::fabs(p.x - 500), 30 - 1e-3) << i;
    EXPECT_LE(std::fabs(p.x - 500), 80 + 1e-3) << i;
    EXPECT_GE(std::fabs(p.y - 700), 30 - 1e-3) << i;
    EXPECT_LE(std::fabs(p.y - 700), 80 + 1e-3) << i;
  }
  // The first flight's moves are gone: a coin still waiting for its turn stays where it was put.
  Frames(5);
  EXPECT_EQ(CoinAt(9), placed[9]);

  Frames(194);  // 1.99 s after the second play
  EXPECT_EQ(second, 0);
  Frames(1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 1);
}

TEST_F(EffectGetCoinUITest, SingleCoinSpreadsByTheBaseOffsetOnly) {
  Build(1, 100);
  int completions = 0;
  effect->PlayEffect([&completions] { ++completions; });
  Vec2 p = CoinAt(0);
  EXPECT_NEAR(std::fabs(p.x - 100), 30, 1e-3);
  EXPECT_NEAR(std::fabs(p.y - 200), 30, 1e-3);
  Frames(200);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(CoinAt(0).x, 900, 1e-2);
  EXPECT_FALSE(effect->trfCoinContainer->activeSelf());
}

TEST_F(EffectGetCoinUITest, StaticModeExpandsToThePointsScaledByTheSpread) {
  // Points on a container at the canvas origin: their positions are the offsets.
  GameObject* points = engine.CreateObject("Points", canvas);
  points->AddComponent<engine::RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0});
  const Vec2 offsets[] = {{10, 0}, {0, 10}, {-10, -5}};
  for (Vec2 at : offsets)
    engine.CreateObject("Point", points)
        ->AddComponent<engine::RectTransform>()
        ->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, at, {1, 1});
  Build(10, 2, points);
  ASSERT_EQ(effect->listCoinElement.size(), 3u);  // one coin a point, whatever the amount says

  effect->PlayEffect(nullptr);
  Frames(80);  // the first coin has just reached its expand point
  EXPECT_NEAR(CoinAt(0).x, 100 + 20, 1e-3);
  EXPECT_NEAR(CoinAt(0).y, 200, 1e-3);
  Frames(10);  // and the third (0.1 s later)
  EXPECT_NEAR(CoinAt(2).x, 100 - 20, 1e-3);
  EXPECT_NEAR(CoinAt(2).y, 200 - 10, 1e-3);
}

TEST_F(EffectGetCoinUITest, StopEffectHidesTheCoinsAndDropsTheTimer) {
  Build(10, 100);
  int completions = 0;
  effect->PlayEffect([&completions] { ++completions; });
  Frames(50);
  effect->StopEffect();
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(Coin(i)->activeSelf()) << i;
  Frames(300);
  EXPECT_EQ(completions, 0);  // still pending: the next play runs it
  effect->PlayEffect(nullptr);
  EXPECT_EQ(completions, 1);
}

}  // namespace
