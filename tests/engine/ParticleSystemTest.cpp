/*
 * Runs particle emitters on a hand-stepped engine and checks emission, motion, ageing and drawing
 * order. Emitters are created inactive, given their settings and then activated, which starts
 * their play. The first two tests read the particle list after a known number of 0.01 s steps; the
 * last one renders a frame to a picture file and reads back single pixels.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // An inactive emitter at the position, configured, not yet played.
  ParticleSystem* AddEmitter(Vec3 position) {
    GameObject* o = engine.CreateObject("FX");
    // Inactive while it is being set up, because activation starts the play and would burst with
    // the default settings.
    o->SetActive(false);
    o->transform().SetPosition(position);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->SetRandom(&random);
    return ps;
  }

  // Declared before the engine so that it is destroyed after it, as emitters keep its address. The
  // fixed seed makes each run draw the same numbers.
  engine::Random random{7};
  engine::Engine engine;
};

TEST_F(ParticleSystemTest, BurstsOnActivationMovesInWorldSpaceAndDiesOfAge) {
  ParticleSystem* ps = AddEmitter({2, 3, 0});
  auto& s = ps->settings();
  s.burstCount = 5;
  s.duration = 0.2f;
  s.lifetime = {0.5f, 0.5f};
  s.speed = {1, 1};
  s.angle = 0;
  s.spread = 0;  // straight along +x
  s.startSize = {1, 1};
  s.endSizeFactor = 0;
  s.startColor = Color(1, 0, 0, 1);
  s.endColor = Color(1, 0, 0, 0);
  ps->gameObject()->SetActive(true);  // plays on awake
  ASSERT_EQ(ps->particles().size(), 5u);
  EXPECT_EQ(ps->particles()[0].position, Vec3(2, 3, 0));

  ps->gameObject()->transform().SetPosition({-10, 0, 0});  // emitted particles stay where they are
  // 0.25 s at speed 1 moves a particle from x = 2 to 2.25. It is also half of the 0.5 s lifetime,
  // so size and alpha have fallen from 1 to 0.5.
  for (int i = 0; i < 25; ++i) engine.Step(10000);
  ASSERT_EQ(ps->particles().size(), 5u);
  const auto& p = ps->particles()[0];
  EXPECT_NEAR(p.position.x, 2.25f, 1e-4);
  EXPECT_NEAR(p.position.y, 3, 1e-5);
  EXPECT_NEAR(p.size, 0.5f, 1e-4);  // half way to its end size
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4);
  EXPECT_FALSE(ps->isPlaying());  // its 0.2 s play is over
  EXPECT_TRUE(ps->isAlive());

  // Brings the age to 0.55 s, past the lifetime.
  for (int i = 0; i < 30; ++i) engine.Step(10000);
  EXPECT_TRUE(ps->particles().empty());
  EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleSystemTest, RateEmitsOverThePlayAndALoopBurstsAgain) {
  ParticleSystem* ps = AddEmitter({});
  auto& s = ps->settings();
  s.burstCount = 2;
  s.rateOverTime = 10;
  s.duration = 0.5f;
  s.lifetime = {10, 10};
  s.loop = true;
  ps->gameObject()->SetActive(true);
  for (int i = 0; i < 40; ++i) engine.Step(10000);  // 0.4 s: the burst and 4 more
  EXPECT_EQ(ps->particles().size(), 6u);
  for (int i = 0; i < 10; ++i) engine.Step(10000);  // 0.5 s: a new play bursts again
  // Nine: the first burst of 2, five from 0.5 s at 10 per second, and the second burst of 2. None
  // has died, as they live for 10 s.
  EXPECT_EQ(ps->particles().size(), 9u);
  EXPECT_TRUE(ps->isPlaying());

  ps->gameObject()->SetActive(false);  // off clears; on plays anew
  EXPECT_TRUE(ps->particles().empty());
  ps->gameObject()->SetActive(true);
  EXPECT_EQ(ps->particles().size(), 2u);
  ps->Stop();
  // 0.5 s without Stop would have added five by rate and another burst; the two particles already
  // out are kept.
  for (int i = 0; i < 50; ++i) engine.Step(10000);
  EXPECT_EQ(ps->particles().size(), 2u);
}

TEST_F(ParticleSystemTest, RendererDrawsParticlesAfterSpritesOfTheirOrderAndBeforeHigherOnes) {
  engine::Log::SetStderr(false);
  engine::HeadlessSurface surface;
  engine::Renderer renderer{surface};
  engine.AddModule(&renderer);
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 0, -10});
  // Half the height of the view in units: 10 units over the picture's 1920 rows give the 192
  // pixels per unit used below.
  cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);

  auto sprite = [this](Vec3 at, int order) {
    GameObject* o = engine.CreateObject("Sprite");
    o->transform().SetPosition(at);
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite("Test Circle");
    sr->SetSortingOrder(order);
  };
  auto emitter = [this](Vec3 at, int order) {
    ParticleSystem* ps = AddEmitter(at);
    ps->SetSprite("Test Rect");
    ps->SetSortingOrder(order);
    auto& s = ps->settings();
    s.burstCount = 1;
    s.speed = {0, 0};
    s.startSize = {0.5f, 0.5f};
    s.lifetime = {5, 5};
    s.startColor = s.endColor = Color(1, 1, 1, 1);
    ps->gameObject()->SetActive(true);
  };
  // Left: a particle made before a sprite of its order is still drawn over it (green on red).
  emitter({-2, 0, 0}, 0);
  sprite({-2, 0, 0}, 0);
  // Right: a sprite of a higher order covers the particle.
  emitter({2, 0, 0}, 0);
  sprite({2, 0, 0}, 1);

  std::string folder = std::string(KNOCKROLL_BINARY_DIR) + "/render-test";
  std::filesystem::create_directories(folder);
  std::string path = folder + "/particles.png";
  // Removes the picture of an earlier run, which could otherwise be loaded in place of a new one.
  std::filesystem::remove(path);
  // Requested before the Step, for the frame that the Step is about to draw.
  surface.RequestScreenshot(engine.time().frameCount(), path);
  engine.Step(10000);
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // Converted to four bytes per pixel so that the lookup below can read a row as 32-bit values.
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  auto at = [picture](int x, int y) {  // device pixels, y up
    // Rows are stored from the top, so y is flipped: 960 reads row 959. The pitch is in bytes,
    // hence the byte pointer for the row offset.
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                                  (1920 - 1 - y) * picture->pitch);
    uint8_t r, g, b;
    SDL_GetRGB(row[x], picture->format, &r, &g, &b);
    return std::tuple<int, int, int>(r, g, b);
  };
  // 1 unit = 192 px; the centres are 2 units either side of the middle.
  EXPECT_EQ(at(540 - 384, 960), std::make_tuple(0, 255, 0));
  EXPECT_EQ(at(540 + 384, 960), std::make_tuple(255, 0, 0));
  SDL_FreeSurface(picture);
  engine.RemoveModule(&renderer);
  engine::Log::SetStderr(true);
}

}  // namespace
