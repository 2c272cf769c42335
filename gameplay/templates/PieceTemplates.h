#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace OstrevStudio::Scripts {
class SwipeDetector;
}

// The templates of the board pieces, built in code to the scene's contract: names, tags and layers
// ("Ball", "Obstacle", "Hole", "Coin", "Puzzle"), colliders and bodies. Balls and obstacles are
// 1 x 1 boxes; holes, coins and puzzle pieces 0.5 x 0.5 triggers, so a ball stopped at a hole's edge
// touches it while a ball a cell away, or rolling past in the next row, does not. Balls are trigger
// boxes on dynamic bodies (no gravity, no rotation), so that they report every contact and never push
// one another. Each piece draws its skin on a child "Skin". The engine owns the templates (they die
// with the scene); spawn them through engine.pool().
class PieceTemplates {
 public:
  engine::GameObject* enemy = nullptr;     // carries Enemy
  engine::GameObject* player = nullptr;    // carries Player
  engine::GameObject* coin = nullptr;      // carries Coin
  engine::GameObject* hole = nullptr;      // carries the Hole view
  engine::GameObject* obstacle = nullptr;  // carries the Obstacle view
  engine::GameObject* puzzle = nullptr;    // a puzzle-piece pickup

  // Builds the six templates; registers the game's physics layers first. The player ball listens to
  // swipeDetector (or, when null, to the first detector in the scene when it starts).
  static PieceTemplates Build(engine::Engine& engine,
                              OstrevStudio::Scripts::SwipeDetector* swipeDetector = nullptr);
};
