/*
 * Gives each board-piece layer number its name in the engine's physics layer table, such as 8 for
 * Ball.
 */
#include "gameplay/GameLayers.h"

#include "engine/physics/Physics.h"

void GameLayers::Register() {
  engine::Physics::RegisterLayer(kBall, "Ball");
  engine::Physics::RegisterLayer(kObstacle, "Obstacle");
  engine::Physics::RegisterLayer(kHole, "Hole");
  engine::Physics::RegisterLayer(kCoin, "Coin");
  engine::Physics::RegisterLayer(kPuzzle, "Puzzle");
}
