#pragma once
// Stages at the size limits of a level list (64 x 64 cells, 512 pieces) in the shapes that cost the
// hint search most, for the solver's bound tests and benchmarks.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/random/Random.h"
#include "gameplay/models/Level.h"
#include "gameplay/models/LevelListJson.h"
#include "gameplay/models/Map.h"

namespace large_stages {

using OstrevStudio::Models::Ball;
using OstrevStudio::Models::Hole;
using OstrevStudio::Models::Map;
using OstrevStudio::Models::Obstacle;

constexpr int kSide = OstrevStudio::Models::LevelListJson::kMaxBoardSide;
constexpr int kPieces = static_cast<int>(OstrevStudio::Models::LevelListJson::kMaxStagePieces);

inline Map Board(int width, int height, int playerX, int playerY) {
  Map map;
  map.width = width;
  map.height = height;
  map.player.x = playerX;
  map.player.y = playerY;
  return map;
}

inline void AddBall(Map& map, int x, int y) {
  Ball b;
  b.x = x;
  b.y = y;
  map.ballsTarget.push_back(b);
}

// `count` target balls on seeded random cells of the largest board (never the player's); `mixed`
// makes every third piece a hole and every third an obstacle.
inline Map Scattered(uint64_t seed, int count, bool mixed = false) {
  engine::Random rng(seed);
  Map map = Board(kSide, kSide, rng.Range(0, kSide), rng.Range(0, kSide));
  for (int i = 0; i < count; ++i) {
    int x = 0, y = 0;
    do {
      x = rng.Range(0, kSide);
      y = rng.Range(0, kSide);
    } while (x == map.player.x && y == map.player.y);
    const int kind = mixed ? i % 3 : 0;
    if (kind == 0) {
      AddBall(map, x, y);
    } else if (kind == 1) {
      if (!map.holes) map.holes.emplace();
      Hole h;
      h.x = x;
      h.y = y;
      map.holes->push_back(h);
    } else {
      if (!map.obstacles) map.obstacles.emplace();
      Obstacle o;
      o.x = x;
      o.y = y;
      map.obstacles->push_back(o);
    }
  }
  return map;
}

// Every ball in the player's row and column, listed farthest first, so that each move's pieces come
// in the reverse of the order the move needs, and many share cells.
inline Map Cross(int count) {
  Map map = Board(kSide, kSide, kSide / 2, kSide / 2);
  for (int i = 0; i < count; ++i) {
    const int reach = kSide / 2 - 1 - (i / 4) % (kSide / 2 - 1);
    const int dx[4] = {reach, -reach, 0, 0};
    const int dy[4] = {0, 0, reach, -reach};
    AddBall(map, map.player.x + dx[i % 4], map.player.y + dy[i % 4]);
  }
  return map;
}

// Every ball in the player's row, farthest first and stacked: the deepest search, one piece a level.
inline Map Line(int count) {
  Map map = Board(kSide, kSide, 0, 0);
  for (int i = 0; i < count; ++i) AddBall(map, kSide - 1 - i % (kSide - 1), 0);
  return map;
}

// Balls on every cell of a small block beside the player, stacked until `count`: many lines, each full.
inline Map Block(int count, int side) {
  Map map = Board(kSide, kSide, 0, 0);
  AddBall(map, 0, kSide - 1);  // in the player's column, so the first move is possible
  for (int i = 1; i < count; ++i) AddBall(map, 1 + i % side, (i / side) % side);
  return map;
}

// The shapes above, named, each with `count` pieces.
inline std::vector<std::pair<std::string, Map>> Shapes(int count) {
  return {{"scattered", Scattered(1, count)},
          {"scattered mixed", Scattered(2, count, true)},
          {"cross", Cross(count)},
          {"line", Line(count)},
          {"block 6", Block(count, 6)},
          {"block 23", Block(count, 23)}};
}

// A level list of one level of one stage.
inline std::string ListOf(const Map& stage) {
  OstrevStudio::Models::Level level;
  level.maps.push_back(stage);
  return OstrevStudio::Models::LevelListJson::Write({level});
}

}  // namespace large_stages
