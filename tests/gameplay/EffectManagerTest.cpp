/*
 * Checks a manager that hands coin flights to a list of coin-fly effects in rotation and plays
 * pooled particle effects for a set time. The fixture builds the engine, a canvas, a coin template
 * and the manager; each test then fills the manager's lists itself, or leaves them empty to see
 * the fallback. Time moves through engine.Step, where 10000 is 0.01 s, so the timing checks count
 * steps.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/effects/EffectGetCoinUI.h"
#include "gameplay/effects/EffectManager.h"

using engine::GameObject;

namespace {

class EffectManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStderr(false); }

  // A coin-fly effect of two coins on its own container.
  EffectGetCoinUI* AddCoinFly(const char* name) {
    GameObject* container = engine.CreateObject(name, canvas);
    container->AddComponent<engine::RectTransform>();
    GameObject* host = engine.CreateObject(name);
    // The host is inactive while the fields are filled, because the effect builds its coins from
    // them on activation. Activating it earlier would leave it without a prefab or an amount to
    // work from.
    host->SetActive(false);
    auto* effect = host->AddComponent<EffectGetCoinUI>();
    effect->coinPrefabs = coin->ref();
    effect->trfCoinContainer = container->ref();
    effect->typeEffectGetCoin = EffectGetCoinUI::Type_Effect_Get_Coin::DYNAMIC_EXPAND_POSITION;
    effect->amountCoinElement = 2;
    host->SetActive(true);
    return effect;
  }

  engine::Engine engine;
  // Member initialisers run in declaration order, so the engine has to stay above the canvas, the
  // coin template and the manager, which are all created through it.
  GameObject* canvas = [this] {
    GameObject* o = engine.CreateObject("Canvas");
    o->AddComponent<engine::RectTransform>();
    o->AddComponent<engine::Canvas>();
    return o;
  }();
  GameObject* coin = [this] {
    GameObject* o = engine.CreateTemplate("Coin");
    o->AddComponent<engine::RectTransform>();
    o->AddComponent<engine::Image>();
    return o;
  }();
  EffectManager* manager = engine.CreateObject("EffectManager")->AddComponent<EffectManager>();
};

TEST_F(EffectManagerTest, CoinFlightsTakeTheEffectsInTurn) {
  EffectGetCoinUI* a = AddCoinFly("A");
  EffectGetCoinUI* b = AddCoinFly("B");
  manager->listFXGetCoinUI = {a->ref<EffectGetCoinUI>(), b->ref<EffectGetCoinUI>()};
  GameObject* from = engine.CreateObject("From", canvas);
  from->AddComponent<engine::RectTransform>();

  int done = 0;
  manager->PlayFXGetCoinUI(from, [&done] { ++done; });  // a
  EXPECT_EQ(a->startObj.get(), from);
  EXPECT_EQ(b->startObj.get(), nullptr);
  manager->PlayFXGetCoinUI(from, [&done] { ++done; });  // b: both fly at once
  EXPECT_EQ(b->startObj.get(), from);
  EXPECT_EQ(done, 0);
  manager->PlayFXGetCoinUI(from, [&done] { ++done; });  // a again: its first flight completes now
  EXPECT_EQ(done, 1);
  // The index counts plays and does not wrap: with two effects, plays 0, 1 and 2 go to a, b and a,
  // and the counter ends at 3.
  EXPECT_EQ(manager->currentEffectGetCoinIndex, 3);
}

TEST_F(EffectManagerTest, NoCoinFlyEffectRunsTheCompletionAtOnce) {
  int done = 0;
  manager->PlayFXGetCoinUI(nullptr, [&done] { ++done; });
  EXPECT_EQ(done, 1);
  // With an empty list the counter stays put, and the null start object does no harm.
  EXPECT_EQ(manager->currentEffectGetCoinIndex, 0);
}

TEST_F(EffectManagerTest, ParticleEffectRestartsUnderTheManagerAndGoesBackToThePoolOnTime) {
  GameObject* fx = engine.CreateTemplate("FX");
  auto* templParticles = fx->AddComponent<engine::ParticleSystem>();
  templParticles->settings().burstCount = 3;
  // Ten seconds is far longer than the half second of play, so particles cannot expire by
  // themselves and the final emptiness check shows that going back to the pool cleared them.
  templParticles->settings().lifetime = {10, 10};
  manager->listEffect = {fx->ref()};

  manager->PlayFXWorldSpace(EffectType::TestFX, {1, 2, 0}, 0.5f);
  ASSERT_EQ(engine.pool().CountSpawned(fx), 1);
  GameObject* spawned = manager->gameObject()->children().back();
  EXPECT_EQ(spawned->transform().localPosition(), engine::Vec3(1, 2, 0));
  auto* particles = spawned->GetComponent<engine::ParticleSystem>();
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_EQ(particles->particles().size(), 3u);  // one burst: the restart cleared the first

  // 0.5 s is 50 steps: after 49 the effect is still out, and the 50th returns it.
  for (int i = 0; i < 49; ++i) engine.Step(10000);
  EXPECT_EQ(engine.pool().CountSpawned(fx), 1);
  engine.Step(10000);
  EXPECT_EQ(engine.pool().CountSpawned(fx), 0);
  EXPECT_TRUE(particles->particles().empty());
}

TEST_F(EffectManagerTest, UnknownParticleEffectPlaysNothing) {
  manager->PlayFXWorldSpace(EffectType::TestFX, {}, 1);
  EXPECT_TRUE(manager->gameObject()->children().empty());
}

}  // namespace
