/*
 * Plays one move directly on a Map: it gathers pointers to the pieces, keeps those ahead of the
 * player, sorts them by distance and shifts them along the line.
 */
#include "gameplay/solver/SolverModel.h"

#include <algorithm>
#include <cstdint>

namespace OstrevStudio::Scripts {

using OstrevStudio::Models::BaseModel;
using OstrevStudio::Models::Map;

SolverModel::Cell SolverModel::Step(int code) {
  // The mask keeps the index inside the table, so code 5 acts as code 1.
  static constexpr Cell kSteps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  return kSteps[code & 3];
}

bool SolverModel::Move(Map& map, int code) {
  const Cell d = Step(code);
  std::vector<BaseModel*> pieces;
  for (auto& b : map.ballsTarget) pieces.push_back(&b);
  if (map.holes) {
    for (auto& h : *map.holes) pieces.push_back(&h);
  }
  if (map.obstacles) {
    for (auto& o : *map.obstacles) pieces.push_back(&o);
  }
  const BaseModel& p = map.player;
  std::vector<BaseModel*> ahead;
  for (BaseModel* piece : pieces) {
    const bool sameLine = d.x != 0 ? piece->y == p.y : piece->x == p.x;
    // Signed distance along the move: going left from x 5, a piece at x 2 gives 3; one on the
    // player's own cell gives 0 and stays put.
    const int64_t along = d.x != 0 ? static_cast<int64_t>(d.x) * (piece->x - p.x)
                                   : static_cast<int64_t>(d.y) * (piece->y - p.y);
    if (sameLine && along > 0) ahead.push_back(piece);
  }
  if (ahead.empty()) return false;
  std::stable_sort(ahead.begin(), ahead.end(), [&](const BaseModel* a, const BaseModel* b) {
    return d.x != 0 ? d.x * a->x < d.x * b->x : d.y * a->y < d.y * b->y;
  });
  // Moving right from x 0 with pieces at 2 and 5, the player ends at 1 and the first piece at 4.
  std::vector<Cell> before;
  for (BaseModel* piece : ahead) before.push_back({piece->x, piece->y});
  map.player.x = before[0].x - d.x;
  map.player.y = before[0].y - d.y;
  for (size_t i = 0; i + 1 < ahead.size(); ++i) {
    ahead[i]->x = before[i + 1].x - d.x;
    ahead[i]->y = before[i + 1].y - d.y;
  }
  ahead.back()->x = -1;
  ahead.back()->y = -1;
  return true;
}

}  // namespace OstrevStudio::Scripts
