/*
 * Assembles one template for each kind of board piece out of shared helpers: one creates the
 * tagged object, others add its box and a child that draws it. The two balls also share a body and
 * curve setup. Gameplay components are then handed references to the animator and renderer made
 * for them, so those parts have to exist before the references are taken. The finished templates
 * are returned as plain pointers for a spawner to copy from.
 */
#include "gameplay/templates/PieceTemplates.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "gameplay/GameLayers.h"
#include "gameplay/entities/Coin.h"
#include "gameplay/entities/Enemy.h"
#include "gameplay/entities/Player.h"
#include "gameplay/input/SwipeDetector.h"
#include "gameplay/skins/Hole.h"
#include "gameplay/skins/Obstacle.h"

using namespace OstrevStudio::Scripts::Entities;

namespace {

// Half of this plus half of a ball's box is 0.25 + 0.5 = 0.75, so a ball overlaps a pickup when
// their centres are less than 0.75 apart on both axes; neighbouring cells are 1 apart.
constexpr float kPickupSize = 0.5f;

// Draw order on the board, back to front.
enum SortingOrder { kHoleOrder = 0, kPickupOrder = 1, kObstacleOrder = 2, kEnemyOrder = 3, kPlayerOrder = 4 };

engine::GameObject* NewTemplate(engine::Engine& engine, const std::string& name, const std::string& tag,
                                int layer) {
  engine::GameObject* t = engine.CreateTemplate(name);
  t->SetTag(tag);
  t->SetLayer(layer);
  return t;
}

engine::BoxCollider2D* AddBox(engine::GameObject* t, float size, bool trigger) {
  auto* box = t->AddComponent<engine::BoxCollider2D>();
  box->SetSize({size, size});
  box->SetTrigger(trigger);
  return box;
}

// Size here affects the drawing alone: the collider sits on the parent and is sized by AddBox,
// which is how a 0.9 ball skin goes with a 1 x 1 box. Callers that pass no sprite name keep the
// returned renderer in their component, which StageBuilder has choose a skin at each spawn.
engine::SpriteRenderer* AddSkin(engine::Engine& engine, engine::GameObject* t, float size, int order,
                                const std::string& sprite = {}) {
  engine::GameObject* skin = engine.CreateObject("Skin", t);
  auto* renderer = skin->AddComponent<engine::SpriteRenderer>();
  renderer->SetSize({size, size});
  renderer->SetSortingOrder(order);
  if (!sprite.empty()) renderer->SetSprite(sprite);
  return renderer;
}

// Quick start, soft landing against what the ball meets.
engine::AnimationCurve RollCurve() { return engine::AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}}); }

// The animator must already be on the object, since the ball keeps a reference to it.
void SetUpBall(engine::GameObject* t, BaseBall& ball, engine::Animator* animator) {
  AddBox(t, 1, true);  // a trigger: two solid dynamic boxes edge to edge would drift apart
  auto* body = t->AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::Rigidbody2D::BodyType::Dynamic);
  body->SetGravityScale(0);
  body->SetFixedRotation(true);
  ball.animator = engine::RefOf(animator);
  ball.curve = RollCurve();
}

}  // namespace

PieceTemplates PieceTemplates::Build(engine::Engine& engine,
                                     OstrevStudio::Scripts::SwipeDetector* swipeDetector) {
  GameLayers::Register();
  PieceTemplates out;

  out.enemy = NewTemplate(engine, "Enemy", "Enemy", GameLayers::kBall);
  {
    auto* animator = out.enemy->AddComponent<engine::Animator>();
    auto* enemy = out.enemy->AddComponent<Enemy>();
    SetUpBall(out.enemy, *enemy, animator);
    enemy->skinBall = engine::RefOf(AddSkin(engine, out.enemy, 0.9f, kEnemyOrder));
  }

  out.player = NewTemplate(engine, "Player", "Player", GameLayers::kBall);
  {
    // Parameters only: the look reads them; their values at creation are what every spawn starts with.
    auto* animator = out.player->AddComponent<engine::Animator>();
    animator->SetBool("Move", false);
    animator->SetFloat("HitIndex", 0);
    auto* player = out.player->AddComponent<Player>();
    SetUpBall(out.player, *player, animator);
    player->skinBall = engine::RefOf(AddSkin(engine, out.player, 0.9f, kPlayerOrder));
    // With a null detector the field keeps its default.
    if (swipeDetector) player->swipeDetector = engine::RefOf(swipeDetector);
  }

  out.hole = NewTemplate(engine, "Hole", "Hole", GameLayers::kHole);
  {
    AddBox(out.hole, kPickupSize, true);
    auto* animator = out.hole->AddComponent<engine::Animator>();
    animator->SetBool("Roll", false);
    animator->SetBool("Zoom", false);
    auto* view = out.hole->AddComponent<Hole>();
    view->animator = engine::RefOf(animator);
    view->SkinObs = engine::RefOf(AddSkin(engine, out.hole, 0.9f, kHoleOrder));
  }

  out.obstacle = NewTemplate(engine, "Obstacle", "Obstacle", GameLayers::kObstacle);
  {
    // The one solid box among the templates; the others are triggers.
    AddBox(out.obstacle, 1, false);
    auto* view = out.obstacle->AddComponent<Obstacle>();
    view->SkinObs = engine::RefOf(AddSkin(engine, out.obstacle, 1, kObstacleOrder));
  }

  out.coin = NewTemplate(engine, "Coin", "Untagged", GameLayers::kCoin);
  AddBox(out.coin, kPickupSize, true);
  out.coin->AddComponent<Coin>();
  // Coins and puzzle pieces have a fixed sprite, so the renderer is not kept.
  AddSkin(engine, out.coin, 0.5f, kPickupOrder, "Coin");

  out.puzzle = NewTemplate(engine, "Puzzle", "Untagged", GameLayers::kPuzzle);
  AddBox(out.puzzle, kPickupSize, true);
  AddSkin(engine, out.puzzle, 0.55f, kPickupOrder, "Puzzle Piece");

  return out;
}
