#pragma once
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace OstrevStudio::Models {
struct BaseModel;
struct Map;
}  // namespace OstrevStudio::Models
namespace OstrevStudio::Scripts::Entities {
class Coin;
class Enemy;
class Player;
}  // namespace OstrevStudio::Scripts::Entities
class PieceTemplates;
class Theme;

// The pieces of one stage on the board, as spawned. The engine owns them; the pointers hold while the
// scene lives (a scene load destroys the pieces). StageBuilder::Clear returns them to the pool.
struct SpawnedStage {
  OstrevStudio::Scripts::Entities::Player* player = nullptr;
  std::vector<OstrevStudio::Scripts::Entities::Enemy*> enemies;
  std::vector<OstrevStudio::Scripts::Entities::Coin*> coins;
  std::vector<engine::GameObject*> puzzles;
  std::vector<engine::GameObject*> holes;
  std::vector<engine::GameObject*> obstacles;
};

// Spawns a stage's pieces from their templates through engine.pool(), in the board's order: target
// balls, coins, puzzle pieces, holes, obstacles, then the player ball. Each stands at local (x, y, 0)
// under its parent; each is skinned with the equipped skin, and the balls get the stage's sizes.
// Subscribing to the balls' reports is the caller's business.
class StageBuilder {
 public:
  // The pieces go under container, the player ball under playerParent (container when null). Every
  // spawned target ball of the template is returned to the pool first. An absent list spawns nothing.
  static SpawnedStage Spawn(engine::Engine& engine, const PieceTemplates& templates,
                            const OstrevStudio::Models::Map& map, engine::GameObject* container,
                            engine::GameObject* playerParent = nullptr);
  // Returns every piece of the stage to the pool (those already back are left alone) and empties it.
  static void Clear(engine::Engine& engine, SpawnedStage& stage);

  // A board background under parent: a world sprite behind every piece, centred on the board of this
  // size and wide enough to fill the view. Skinned with the equipped "Map" skin.
  static Theme* CreateTheme(engine::Engine& engine, engine::GameObject* parent, int width, int height);

  // Local position of a piece's cell: one cell is one unit.
  static engine::Vec3 CellPosition(const OstrevStudio::Models::BaseModel& piece);
  // The board's centre, (width / 2 - 0.5, height / 2 - 0.5), in single precision.
  static engine::Vec3 BoardCentre(int width, int height);
};
