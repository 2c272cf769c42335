#pragma once

// The physics layers of the board pieces. Register() names them in the physics layer table; call it
// once at start-up, before any piece is built (registering again is harmless).
class GameLayers {
 public:
  static constexpr int kBall = 8;
  static constexpr int kObstacle = 9;
  static constexpr int kHole = 10;
  static constexpr int kCoin = 11;
  static constexpr int kPuzzle = 12;

  static void Register();
};
