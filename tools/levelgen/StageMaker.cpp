#include "tools/levelgen/StageMaker.h"

#include <algorithm>
#include <functional>
#include <set>

#include "gameplay/solver/BoardSimulator.h"
#include "gameplay/solver/MapResolver.h"
#include <utility>

namespace levelgen {

namespace {

using OstrevStudio::Models::Map;
using Cell = StageCheck::Cell;

constexpr Cell kSteps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

bool Inside(const StagePlan& plan, Cell c) { return c.x >= 0 && c.y >= 0 && c.x < plan.width && c.y < plan.height; }

Cell Plus(Cell a, Cell d) { return {a.x + d.x, a.y + d.y}; }

bool AheadOf(Cell from, Cell d, Cell c) {
  if (d.x != 0) return c.y == from.y && d.x * (c.x - from.x) > 0;
  return c.x == from.x && d.y * (c.y - from.y) > 0;
}

int Along(Cell d, Cell c) { return d.x != 0 ? d.x * c.x : d.y * c.y; }

bool StartsWith(const std::vector<int>& codes, const std::vector<int>& opening) {
  return codes.size() >= opening.size() && std::equal(opening.begin(), opening.end(), codes.begin());
}

// The most target balls standing side by side in one row or column.
int LongestRow(const Map& map) {
  auto ball = [&](int32_t x, int32_t y) {
    return std::any_of(map.ballsTarget.begin(), map.ballsTarget.end(),
                       [&](const OstrevStudio::Models::Ball& b) { return b.x == x && b.y == y; });
  };
  int longest = 0;
  for (const auto& b : map.ballsTarget) {
    for (Cell d : {Cell{1, 0}, Cell{0, 1}}) {
      if (ball(b.x - d.x, b.y - d.y)) continue;  // not the start of a run
      int run = 0;
      while (ball(b.x + run * d.x, b.y + run * d.y)) ++run;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

bool Contains(const std::vector<Cell>& cells, Cell c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); }

}  // namespace

Cell StageMaker::Pick(std::vector<Cell>& cells) {
  const int i = rng_.Range(0, static_cast<int>(cells.size()));
  const Cell c = cells[i];
  cells.erase(cells.begin() + i);
  return c;
}

bool StageMaker::Unwind(const StagePlan& plan, const std::vector<bool>& removals, Cell* playerOut,
                        std::vector<Piece>* piecesOut) {
  std::vector<Piece> pieces;
  Cell player{rng_.Range(0, plan.width), rng_.Range(0, plan.height)};
  // Lines of the moves made so far (later in play): an obstacle may not stand on any of them, since the
  // board keeps it after the model has dropped it.
  std::vector<std::pair<Cell, Cell>> laterLines;
  auto onLaterLine = [&](Cell c) {
    for (const auto& [from, d] : laterLines) {
      if (c == from || AheadOf(from, d, c)) return true;
    }
    return false;
  };
  auto free = [&](Cell c) {
    return std::none_of(pieces.begin(), pieces.end(), [&](const Piece& p) { return p.cell == c; });
  };

  for (size_t step = 0; step < removals.size(); ++step) {
    const bool obstacle = removals[step];
    std::vector<int> codes;
    if (!plan.opening.empty()) {
      // The opening is played first, so it is unwound last.
      const size_t fromEnd = removals.size() - 1 - step;
      if (fromEnd < plan.opening.size()) codes.push_back(plan.opening[fromEnd]);
    }
    if (codes.empty()) {
      // Undo moves that knock a single ball off more often than ones that push a line of balls, so
      // that stages do not fill up with long rows of balls.
      std::vector<std::pair<float, int>> weighted;
      for (int code = 0; code < 4; ++code) {
        int ahead = 0;
        for (const Piece& p : pieces) ahead += AheadOf(player, kSteps[code], p.cell) ? 1 : 0;
        const float weight = ahead == 0 ? 4.0f : ahead == 1 ? 2.0f : 0.5f;
        weighted.push_back({rng_.Value() * weight, code});
      }
      std::sort(weighted.begin(), weighted.end(), std::greater<>());
      for (const auto& [weight, code] : weighted) codes.push_back(code);
    }
    bool undone = false;
    for (int code : codes) {
      const Cell d = kSteps[code];
      std::vector<size_t> ahead;
      for (size_t i = 0; i < pieces.size(); ++i) {
        if (AheadOf(player, d, pieces[i].cell)) ahead.push_back(i);
      }
      // An obstacle in the line would be pushed by the model and not by the board.
      if (std::any_of(ahead.begin(), ahead.end(), [&](size_t i) { return pieces[i].obstacle; })) continue;
      std::sort(ahead.begin(), ahead.end(),
                [&](size_t a, size_t b) { return Along(d, pieces[a].cell) < Along(d, pieces[b].cell); });
      const Cell farthest = ahead.empty() ? player : pieces[ahead.back()].cell;
      const Cell added = Plus(farthest, d);
      if (!Inside(plan, added)) continue;
      if (obstacle && onLaterLine(added)) continue;
      // Where the player came from: behind its stop with nothing in between.
      std::vector<Cell> moved;
      std::vector<Cell> still;
      for (Cell c = player; Inside(plan, c) && (c == player || free(c)); c = {c.x - d.x, c.y - d.y}) {
        (c == player ? still : moved).push_back(c);
      }
      // Each ball ahead stopped one cell short of the next one's old cell (the player of the nearest).
      Cell before = player;
      for (size_t i : ahead) {
        const Cell stop = pieces[i].cell;
        pieces[i].cell = Plus(before, d);
        before = stop;
      }
      pieces.push_back({obstacle, added});
      const bool roll = !moved.empty() && rng_.Range(0, 100) < 85;
      player = roll ? moved[rng_.Range(0, static_cast<int>(moved.size()))] : still[0];
      laterLines.push_back({player, d});
      undone = true;
      break;
    }
    if (!undone) return false;
  }
  // Nothing in the solution depends on where the board's edges are (a ball rolls off a line with
  // nothing ahead however far the edge), so the whole stage is moved toward the middle of the board.
  int32_t minX = player.x, maxX = player.x, minY = player.y, maxY = player.y;
  for (const Piece& p : pieces) {
    minX = std::min(minX, p.cell.x);
    maxX = std::max(maxX, p.cell.x);
    minY = std::min(minY, p.cell.y);
    maxY = std::max(maxY, p.cell.y);
  }
  const int32_t slackX = plan.width - 1 - (maxX - minX);
  const int32_t slackY = plan.height - 1 - (maxY - minY);
  const int32_t shiftX = (slackX + rng_.Range(0, 2)) / 2 - minX;
  const int32_t shiftY = (slackY + rng_.Range(0, 2)) / 2 - minY;
  player = {player.x + shiftX, player.y + shiftY};
  for (Piece& p : pieces) p.cell = {p.cell.x + shiftX, p.cell.y + shiftY};
  *playerOut = player;
  *piecesOut = std::move(pieces);
  return true;
}

std::vector<Cell> StageMaker::FreeCells(const Map& map) const {
  std::set<std::pair<int32_t, int32_t>> taken;
  taken.insert({map.player.x, map.player.y});
  for (const auto& b : map.ballsTarget) taken.insert({b.x, b.y});
  if (map.obstacles) {
    for (const auto& o : *map.obstacles) taken.insert({o.x, o.y});
  }
  if (map.holes) {
    for (const auto& h : *map.holes) taken.insert({h.x, h.y});
  }
  if (map.coins) {
    for (const auto& c : *map.coins) taken.insert({c.x, c.y});
  }
  if (map.puzzles) {
    for (const auto& p : *map.puzzles) taken.insert({p.x, p.y});
  }
  std::vector<Cell> cells;
  for (int32_t x = 0; x < map.width; ++x) {
    for (int32_t y = 0; y < map.height; ++y) {
      if (!taken.count({x, y})) cells.push_back({x, y});
    }
  }
  return cells;
}

std::optional<StageMaker::Made> StageMaker::Make(const StagePlan& plan, int attempts) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    // Which removals are obstacles, in unwinding order.
    std::vector<bool> removals(plan.targets + plan.stopObstacles, false);
    std::vector<size_t> eligible;  // the tutorial's opening removes balls only
    for (size_t i = 0; i < removals.size(); ++i) {
      if (removals.size() - 1 - i >= plan.opening.size()) eligible.push_back(i);
    }
    for (int placed = 0; placed < plan.stopObstacles && !eligible.empty(); ++placed) {
      const int pick = rng_.Range(0, static_cast<int>(eligible.size()));
      removals[eligible[pick]] = true;
      eligible.erase(eligible.begin() + pick);
    }
    Cell player;
    std::vector<Piece> pieces;
    if (!Unwind(plan, removals, &player, &pieces)) continue;

    Map map;
    map.width = plan.width;
    map.height = plan.height;
    map.player.x = player.x;
    map.player.y = player.y;
    for (const Piece& p : pieces) {
      if (p.obstacle) {
        if (!map.obstacles) map.obstacles.emplace();
        OstrevStudio::Models::Obstacle o;
        o.x = p.cell.x;
        o.y = p.cell.y;
        map.obstacles->push_back(o);
      } else {
        OstrevStudio::Models::Ball b;
        b.x = p.cell.x;
        b.y = p.cell.y;
        map.ballsTarget.push_back(b);
      }
    }
    if (LongestRow(map) > 3) continue;
    StageCheck::Result played = StageCheck::Run(map, true);
    if (!played.ok || !StartsWith(played.solution, plan.opening)) continue;

    // Decoy obstacles, off every line the solution rolls along.
    bool placedAll = true;
    for (int i = 0; i < plan.decoyObstacles && placedAll; ++i) {
      std::vector<Cell> cells;
      for (Cell c : FreeCells(map)) {
        if (!Contains(played.rays, c)) cells.push_back(c);
      }
      if (cells.empty()) {
        placedAll = false;
        break;
      }
      if (!map.obstacles) map.obstacles.emplace();
      const Cell c = Pick(cells);
      OstrevStudio::Models::Obstacle o;
      o.x = c.x;
      o.y = c.y;
      map.obstacles->push_back(o);
      // The solver sees the new obstacle in its own lines and may now choose another sequence.
      played = StageCheck::Run(map, true);
      if (!played.ok || !StartsWith(played.solution, plan.opening)) placedAll = false;
    }
    if (!placedAll) continue;

    // Holes, two cells or more from anywhere a ball goes; where possible in a line the player could
    // take instead, so that a wrong swipe meets it.
    for (int i = 0; i < plan.holes && placedAll; ++i) {
      std::vector<Cell> cells;
      std::vector<Cell> traps;
      for (Cell c : FreeCells(map)) {
        const bool clear = std::none_of(played.ballCells.begin(), played.ballCells.end(),
                                        [&](Cell b) { return StageCheck::Distance(b, c) <= 1; });
        if (!clear || Contains(played.rays, c)) continue;
        cells.push_back(c);
        if (std::any_of(played.playerPath.begin(), played.playerPath.end(),
                        [&](Cell p) { return p.x == c.x || p.y == c.y; })) {
          traps.push_back(c);
        }
      }
      if (cells.empty()) {
        placedAll = false;
        break;
      }
      if (!traps.empty() && rng_.Range(0, 100) < 80) cells = traps;
      if (!map.holes) map.holes.emplace();
      const Cell c = Pick(cells);
      OstrevStudio::Models::Hole h;
      h.x = c.x;
      h.y = c.y;
      map.holes->push_back(h);
      played = StageCheck::Run(map, true);
      if (!played.ok || !StartsWith(played.solution, plan.opening)) placedAll = false;
    }
    if (!placedAll) continue;

    // Coins and puzzle pieces where the player rolls and no target ball ever goes.
    std::vector<Cell> way;
    const std::vector<Cell> freeCells = FreeCells(map);
    for (Cell c : played.playerPath) {
      if (Contains(freeCells, c) && !Contains(played.targetCells, c) && !Contains(way, c)) way.push_back(c);
    }
    if (static_cast<int>(way.size()) < plan.coins + plan.puzzles) continue;
    for (int i = 0; i < plan.coins; ++i) {
      if (!map.coins) map.coins.emplace();
      const Cell c = Pick(way);
      OstrevStudio::Scripts::Entities::CoinModel coin;
      coin.x = c.x;
      coin.y = c.y;
      coin.coin = plan.coinWorth;
      map.coins->push_back(coin);
    }
    for (int i = 0; i < plan.puzzles; ++i) {
      if (!map.puzzles) map.puzzles.emplace();
      const Cell c = Pick(way);
      OstrevStudio::Models::Puzzle p;
      p.x = c.x;
      p.y = c.y;
      map.puzzles->push_back(p);
    }

    StageCheck::Result full = StageCheck::Run(map);
    if (!full.ok || !StartsWith(full.solution, plan.opening)) continue;
    const int traps = Traps(map, full.solution);
    return Made{std::move(map), std::move(full), traps};
  }
  return std::nullopt;
}

int StageMaker::Traps(const Map& stage, const std::vector<int>& solution) {
  int traps = 0;
  OstrevStudio::Scripts::BoardSimulator board(stage);
  for (int code : solution) {
    for (int other = 0; other < 4; ++other) {
      if (other == code) continue;
      OstrevStudio::Scripts::BoardSimulator tried = board;
      const auto rolls = tried.Swipe(other);
      if (tried.outcome() == OstrevStudio::Scripts::BoardSimulator::Outcome::Lost) {
        // Rolling off down an empty line is plain to see; a hole at its end is a trap.
        if (rolls[0].end == OstrevStudio::Scripts::BoardSimulator::End::InHole) ++traps;
        continue;
      }
      if (tried.outcome() == OstrevStudio::Scripts::BoardSimulator::Outcome::Won) continue;
      // The board as it stands after the wrong swipe.
      Map after = stage;
      after.player.x = tried.player().x;
      after.player.y = tried.player().y;
      after.ballsTarget.clear();
      for (size_t i = 0; i < tried.targetCount(); ++i) {
        if (!tried.targetOnBoard(i)) continue;
        OstrevStudio::Models::Ball b;
        b.x = tried.target(i).x;
        b.y = tried.target(i).y;
        after.ballsTarget.push_back(b);
      }
      OstrevStudio::Scripts::MapResolver solver;
      if (solver.StartResolve(after, nullptr).empty()) ++traps;
    }
    board.Swipe(code);
  }
  return traps;
}

}  // namespace levelgen
