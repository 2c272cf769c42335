/*
 * Builds stage records, either from ready-made lists or from the live pieces of a running board.
 * The constructor moves its list arguments into the record, and the copy needs no field-by-field
 * code because the members are values. For a live board, CellOf turns one object's position into a
 * record cell, and FromGamePlay applies it to the enemies, holes, obstacles and player.
 */
#include "gameplay/models/Map.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "gameplay/entities/Enemy.h"
#include "gameplay/entities/Player.h"

namespace OstrevStudio::Models {

Map::Map(int32_t width_, int32_t height_, std::vector<Ball> ballsTarget_, PlayerBall player_,
         std::optional<std::vector<Obstacle>> obstacles_, std::optional<std::vector<Hole>> holes_,
         std::optional<std::vector<OstrevStudio::Scripts::Entities::CoinModel>> coins_,
         std::optional<std::vector<Portal>> portals_, std::optional<std::vector<Puzzle>> puzzles_)
    : width(width_),
      height(height_),
      ballsTarget(std::move(ballsTarget_)),
      player(player_),
      obstacles(std::move(obstacles_)),
      holes(std::move(holes_)),
      coins(std::move(coins_)),
      portals(std::move(portals_)),
      puzzles(std::move(puzzles_)) {}

Map Map::GetNewInstance() const { return *this; }

namespace {

// The cell under an object, each coordinate cut toward zero.
template <class Piece>
Piece CellOf(const engine::GameObject& object) {
  Piece piece;
  const engine::Vec3 p = object.transform().position();
  // The cast drops the fraction instead of rounding: 2.9 gives 2 and -0.5 gives 0.
  piece.x = static_cast<int32_t>(p.x);
  piece.y = static_cast<int32_t>(p.y);
  return piece;
}

}  // namespace

Map Map::FromGamePlay(const std::vector<OstrevStudio::Scripts::Entities::Enemy*>& enemies,
                      const std::vector<engine::GameObject*>& holes,
                      const std::vector<engine::GameObject*>& obstacle,
                      const OstrevStudio::Scripts::Entities::Player* player) {
  Map map;
  for (const auto* enemy : enemies)
    if (enemy) map.ballsTarget.push_back(CellOf<Ball>(*enemy->gameObject()));
  // The list must exist before the loop adds to it; a board without holes therefore yields an
  // empty list, not an absent one.
  map.holes.emplace();
  for (const engine::GameObject* hole : holes)
    if (hole) map.holes->push_back(CellOf<Hole>(*hole));
  map.obstacles.emplace();
  for (const engine::GameObject* piece : obstacle)
    if (piece) map.obstacles->push_back(CellOf<Obstacle>(*piece));
  if (player) map.player = CellOf<PlayerBall>(*player->gameObject());
  return map;
}

}  // namespace OstrevStudio::Models
