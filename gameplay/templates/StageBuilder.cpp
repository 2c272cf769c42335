/*
 * Turns a Map into live objects on the board and takes them away again. Spawn draws each piece
 * from the engine's pool, places it at its cell, dresses it and records it in a SpawnedStage;
 * Clear walks that record to give everything back, so the record must be kept as long as the stage
 * is up. The background is separate: CreateTheme makes an ordinary object outside the pool, which
 * Clear does not touch.
 */
#include "gameplay/templates/StageBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/entities/Coin.h"
#include "gameplay/entities/Enemy.h"
#include "gameplay/entities/Player.h"
#include "gameplay/models/Map.h"
#include "gameplay/skins/Hole.h"
#include "gameplay/skins/Obstacle.h"
#include "gameplay/skins/Theme.h"
#include "gameplay/templates/PieceTemplates.h"

using namespace OstrevStudio::Scripts::Entities;
using OstrevStudio::Models::Map;

namespace {
// Below the hole order of 0, the lowest among the pieces, so the background is drawn behind them.
constexpr int kThemeOrder = -10;
}  // namespace

engine::Vec3 StageBuilder::CellPosition(const OstrevStudio::Models::BaseModel& piece) {
  return {static_cast<float>(piece.x), static_cast<float>(piece.y), 0};
}

// Cells are centred on whole coordinates starting at 0, hence the half-cell shift: width 5 gives
// 2, the middle cell, and width 4 gives 1.5, between cells 1 and 2.
engine::Vec3 StageBuilder::BoardCentre(int width, int height) {
  return {static_cast<float>(width) / 2.0f - 0.5f, static_cast<float>(height) / 2.0f - 0.5f, 0};
}

SpawnedStage StageBuilder::Spawn(engine::Engine& engine, const PieceTemplates& templates, const Map& map,
                                 engine::GameObject* container, engine::GameObject* playerParent) {
  engine::ObjectPool& pool = engine.pool();
  SpawnedStage stage;
  const float width = static_cast<float>(map.width);
  const float height = static_cast<float>(map.height);
  // Takes back balls still out from an earlier stage; the other kinds return only through Clear.
  pool.RecycleAll(templates.enemy);

  for (const auto& ball : map.ballsTarget) {
    engine::GameObject* object = pool.Spawn(templates.enemy, container, CellPosition(ball));
    // Used without a null check, so the enemy template must carry an Enemy.
    auto* enemy = object->GetComponent<Enemy>();
    enemy->SetSkin();
    // Set again at every spawn, so a reused ball starts on this layer whatever it had before.
    object->SetLayer(engine::Physics::NameToLayer("Ball"));
    enemy->groundWidth = width;
    enemy->groundHeight = height;
    stage.enemies.push_back(enemy);
  }
  // The optional lists may be absent, which counts as having no such pieces.
  if (map.coins)
    for (const auto& record : *map.coins) {
      engine::GameObject* object = pool.Spawn(templates.coin, container, CellPosition(record));
      auto* coin = object->GetComponent<Coin>();
      coin->coin = record.coin;
      stage.coins.push_back(coin);
    }
  if (map.puzzles)
    for (const auto& piece : *map.puzzles)
      stage.puzzles.push_back(pool.Spawn(templates.puzzle, container, CellPosition(piece)));
  if (map.holes)
    for (const auto& piece : *map.holes) {
      engine::GameObject* object = pool.Spawn(templates.hole, container, CellPosition(piece));
      if (auto* view = object->GetComponent<::Hole>()) view->SetSkin();
      stage.holes.push_back(object);
    }
  if (map.obstacles)
    for (const auto& piece : *map.obstacles) {
      engine::GameObject* object = pool.Spawn(templates.obstacle, container, CellPosition(piece));
      if (auto* view = object->GetComponent<::Obstacle>()) view->SetSkin();
      stage.obstacles.push_back(object);
    }

  // Without a parent of its own the player joins the other pieces in the container.
  engine::GameObject* playerObject =
      pool.Spawn(templates.player, playerParent ? playerParent : container, CellPosition(map.player));
  stage.player = playerObject->GetComponent<Player>();
  stage.player->SetSkin();
  stage.player->groundWidth = width;
  stage.player->groundHeight = height;
  return stage;
}

void StageBuilder::Clear(engine::Engine& engine, SpawnedStage& stage) {
  engine::ObjectPool& pool = engine.pool();
  for (Enemy* enemy : stage.enemies) pool.Recycle(enemy->gameObject());
  for (Coin* coin : stage.coins) pool.Recycle(coin->gameObject());
  for (engine::GameObject* object : stage.holes) pool.Recycle(object);
  for (engine::GameObject* object : stage.obstacles) pool.Recycle(object);
  for (engine::GameObject* object : stage.puzzles) pool.Recycle(object);
  if (stage.player) pool.Recycle(stage.player->gameObject());
  // Drops the pointers to recycled objects, so a second Clear finds nothing to give back twice.
  stage = SpawnedStage{};
}

Theme* StageBuilder::CreateTheme(engine::Engine& engine, engine::GameObject* parent, int width, int height) {
  engine::GameObject* object = engine.CreateObject("Theme", parent);
  object->SetTag("Map");
  object->transform().SetLocalPosition(BoardCentre(width, height));
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSortingOrder(kThemeOrder);
  auto* theme = object->AddComponent<Theme>();
  // Assigned before Cover and SetSkin run, so the theme already has its renderer when they do.
  theme->SkinObs = engine::RefOf(renderer);
  theme->Cover(width, height);
  theme->SetSkin();
  return theme;
}
