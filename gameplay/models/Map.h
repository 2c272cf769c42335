#pragma once
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/json/Field.h"
#include "gameplay/models/Ball.h"
#include "gameplay/models/CoinModel.h"
#include "gameplay/models/Hole.h"
#include "gameplay/models/Obstacle.h"
#include "gameplay/models/PlayerBall.h"
#include "gameplay/models/Portal.h"
#include "gameplay/models/Puzzle.h"

namespace engine {
class GameObject;
}
namespace OstrevStudio::Scripts::Entities {
class Enemy;
class Player;
}  // namespace OstrevStudio::Scripts::Entities

namespace OstrevStudio::Models {

// One stage: a width x height grid with its pieces. One cell is one world unit; a piece at cell (x, y)
// stands at local position (x, y, 0) under the board. The target balls and the player are required in
// a level list (the reader rejects a stage without them); an optional list that is absent or null is
// none (empty optional) and is written back as null.
struct Map {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<Ball> ballsTarget;  // in spawn order
  PlayerBall player;
  std::optional<std::vector<Obstacle>> obstacles;
  std::optional<std::vector<Hole>> holes;
  std::optional<std::vector<OstrevStudio::Scripts::Entities::CoinModel>> coins;
  std::optional<std::vector<Portal>> portals;  // carried, never played
  std::optional<std::vector<Puzzle>> puzzles;

  // An empty stage: sizes 0, no pieces.
  Map() = default;
  Map(int32_t width, int32_t height, std::vector<Ball> ballsTarget, PlayerBall player,
      std::optional<std::vector<Obstacle>> obstacles, std::optional<std::vector<Hole>> holes,
      std::optional<std::vector<OstrevStudio::Scripts::Entities::CoinModel>> coins,
      std::optional<std::vector<Portal>> portals, std::optional<std::vector<Puzzle>> puzzles);

  // A copy of this stage with the same nine fields (records are values here, so the copy is
  // independent).
  Map GetNewInstance() const;

  // A stage record from live board pieces: target balls, holes and obstacles in list order and the
  // player, each cell from the object's world position truncated toward zero. Sizes stay 0 and coins,
  // portals and puzzles none. Null entries are skipped; a null player leaves the player at (0, 0).
  static Map FromGamePlay(const std::vector<OstrevStudio::Scripts::Entities::Enemy*>& enemies,
                          const std::vector<engine::GameObject*>& holes,
                          const std::vector<engine::GameObject*>& obstacle,
                          const OstrevStudio::Scripts::Entities::Player* player);

  bool operator==(const Map&) const = default;

  static constexpr auto kFields =
      std::make_tuple(engine::Field("width", &Map::width), engine::Field("height", &Map::height),
                      engine::Field("ballsTarget", &Map::ballsTarget), engine::Field("player", &Map::player),
                      engine::Field("obstacles", &Map::obstacles), engine::Field("holes", &Map::holes),
                      engine::Field("coins", &Map::coins), engine::Field("portals", &Map::portals),
                      engine::Field("puzzles", &Map::puzzles));
};

}  // namespace OstrevStudio::Models
