#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "gameplay/models/LevelListJson.h"
#include "gameplay/solver/MapResolver.h"
#include "support/LargeStages.h"

namespace {

using OstrevStudio::Models::Ball;
using OstrevStudio::Models::Hole;
using OstrevStudio::Models::Map;
using OstrevStudio::Models::Obstacle;
using OstrevStudio::Scripts::MapResolver;

struct At {
  int x;
  int y;
};

Map Stage(At player, std::vector<At> targets, std::vector<At> holes = {}, std::vector<At> obstacles = {}) {
  Map map;
  map.width = 6;
  map.height = 6;
  map.player.x = player.x;
  map.player.y = player.y;
  for (At t : targets) {
    Ball b;
    b.x = t.x;
    b.y = t.y;
    map.ballsTarget.push_back(b);
  }
  if (!holes.empty()) {
    map.holes.emplace();
    for (At h : holes) {
      Hole piece;
      piece.x = h.x;
      piece.y = h.y;
      map.holes->push_back(piece);
    }
  }
  if (!obstacles.empty()) {
    map.obstacles.emplace();
    for (At o : obstacles) {
      Obstacle piece;
      piece.x = o.x;
      piece.y = o.y;
      map.obstacles->push_back(piece);
    }
  }
  return map;
}

std::vector<int> Solve(const Map& map, bool remember, int64_t* nodes = nullptr) {
  MapResolver solver;
  solver.SetRememberFailedStates(remember);
  std::vector<int> result = solver.StartResolve(map, nullptr);
  if (nodes) *nodes = solver.lastNodeCount();
  return result;
}

struct Case {
  const char* name;
  Map stage;
  std::vector<int> expected;
};

class MapResolverCases : public ::testing::TestWithParam<bool> {};

TEST_P(MapResolverCases, SearchOrderAndResults) {
  const std::vector<Case> cases = {
      {"one ball straight up", Stage({2, 0}, {{2, 4}}), {2}},
      {"chain then single", Stage({0, 0}, {{2, 0}, {4, 0}}), {0, 0}},
      {"right is tried before left", Stage({2, 2}, {{4, 2}, {0, 2}}), {0, 1}},
      {"pushing either ball strands the other", Stage({0, 0}, {{3, 0}, {0, 3}}), {}},
      {"ball in no line of the player", Stage({1, 1}, {{3, 4}}), {}},
      {"no target balls is won at once", Stage({1, 1}, {}), {}},
      // The hole is pushed on like a ball; the ball behind it is removed.
      {"hole pushed as a ball", Stage({0, 0}, {{4, 0}}, {{2, 0}}), {0}},
      // On a shared cell the ball sorts first, so the hole (farthest) is removed and the ball lands on
      // the player's cell, out of every line; with the hole first the ball would go and the stage win.
      {"ball sorts before hole", Stage({0, 0}, {{3, 0}}, {{3, 0}}), {}},
      {"ball sorts before obstacle", Stage({0, 0}, {{3, 0}}, {}, {{3, 0}}), {}},
      // An obstacle alone in the line is removed too: the player stops at (1, 0), under the ball.
      {"obstacle pushed off", Stage({0, 0}, {{1, 3}}, {}, {{2, 0}}), {0, 2}},
      // Left alone would win, but right (pushing the obstacle off without moving) is tried first and
      // also leads to a win.
      {"first found in order, not shortest", Stage({3, 0}, {{0, 0}}, {}, {{4, 0}, {2, 3}}), {0, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Solve(c.stage, GetParam()), c.expected) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(PlainAndRemembering, MapResolverCases, ::testing::Bool());

TEST(MapResolverTest, HoleBeforeObstacleOnOneCell) {
  // Hole and obstacle share (3, 0): the hole sorts first, so the obstacle is the one removed.
  MapResolver solver(Stage({0, 0}, {{2, 4}}, {{3, 0}}, {{3, 0}}));
  EXPECT_EQ(solver.StartResolve(nullptr), (std::vector<int>{0, 2}));
  ASSERT_TRUE(solver.map.holes && solver.map.obstacles);
  EXPECT_EQ((*solver.map.holes)[0].x, 2);
  EXPECT_EQ((*solver.map.holes)[0].y, 0);
  EXPECT_EQ((*solver.map.obstacles)[0].x, -1);
  EXPECT_EQ((*solver.map.obstacles)[0].y, -1);
  EXPECT_TRUE(solver.CheckMapWin());
}

TEST(MapResolverTest, FailedSearchRestoresTheCopyAndRunsGameOver) {
  const Map start = Stage({0, 0}, {{3, 0}, {0, 3}, {5, 5}}, {{2, 2}}, {{4, 4}});
  for (bool remember : {false, true}) {
    MapResolver solver(start);
    solver.SetRememberFailedStates(remember);
    int gameOvers = 0;
    EXPECT_TRUE(solver.StartResolve([&] { ++gameOvers; }).empty());
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(solver.map, start);
    EXPECT_TRUE(solver.steps.empty());
  }
}

TEST(MapResolverTest, SolvedSearchLeavesTheSolvedCopyAndSkipsGameOver) {
  MapResolver solver(Stage({0, 0}, {{2, 0}, {4, 0}}));
  int gameOvers = 0;
  EXPECT_EQ(solver.StartResolve([&] { ++gameOvers; }), (std::vector<int>{0, 0}));
  EXPECT_EQ(gameOvers, 0);
  EXPECT_EQ(solver.steps, (std::vector<int>{0, 0}));
  EXPECT_EQ(solver.map.player.x, 2);
  EXPECT_TRUE(solver.CheckMapWin());
}

TEST(MapResolverTest, StartResolveWithARecordLeavesTheRecordAlone) {
  const Map stage = Stage({2, 0}, {{2, 4}});
  Map given = stage;
  MapResolver solver;
  EXPECT_EQ(solver.StartResolve(given, nullptr), (std::vector<int>{2}));
  EXPECT_EQ(given, stage);
  // A second search on the same solver starts afresh.
  EXPECT_EQ(solver.StartResolve(Stage({2, 2}, {{4, 2}, {0, 2}}), nullptr), (std::vector<int>{0, 1}));
}

TEST(MapResolverTest, StartResolveReadsStageText) {
  const Map stage = Stage({0, 0}, {{2, 0}, {4, 0}}, {{5, 5}});
  MapResolver solver;
  EXPECT_EQ(solver.StartResolve(OstrevStudio::Models::LevelListJson::WriteMap(stage), nullptr),
            (std::vector<int>{0, 0}));
  engine::Log::SetStderr(false);
  int gameOvers = 0;
  EXPECT_TRUE(solver.StartResolve(std::string_view("{\"width\":3}"), [&] { ++gameOvers; }).empty());
  engine::Log::SetStderr(true);
  EXPECT_EQ(gameOvers, 1);
}

TEST(MapResolverTest, WinAndGameOverTests) {
  MapResolver solver(Stage({0, 0}, {{-1, -1}, {-3, -2}}));
  EXPECT_TRUE(solver.CheckMapWin());
  solver.map.ballsTarget[1].y = 0;  // negative x alone is not gone
  EXPECT_FALSE(solver.CheckMapWin());
  solver.map.ballsTarget[1].y = -2;
  solver.map.player.y = -1;  // the player must be on the board
  EXPECT_FALSE(solver.CheckMapWin());
  EXPECT_FALSE(solver.CheckMapGameOver());
  solver.map.player.x = -1;
  EXPECT_TRUE(solver.CheckMapGameOver());
}

TEST(MapResolverTest, CaptureAndRollBack) {
  Map map = Stage({1, 2}, {{3, 4}, {5, 6}});
  std::vector<OstrevStudio::Models::BaseModel*> pieces = {&map.ballsTarget[1], &map.ballsTarget[0]};
  const std::vector<int> captured = MapResolver::CapturePosition(map.player, pieces);
  EXPECT_EQ(captured, (std::vector<int>{1, 2, 5, 6, 3, 4}));
  map.player.x = 9;
  map.ballsTarget[0].y = -1;
  map.ballsTarget[1].x = -1;
  MapResolver::RollBackPosition(map.player, pieces, captured);
  EXPECT_EQ(map, Stage({1, 2}, {{3, 4}, {5, 6}}));
}

TEST(MapResolverTest, MoveNames) {
  EXPECT_EQ(MapResolver::GetNameMove(0), "RIGHT");
  EXPECT_EQ(MapResolver::GetNameMove(1), "LEFT");
  EXPECT_EQ(MapResolver::GetNameMove(2), "TOP");
  EXPECT_EQ(MapResolver::GetNameMove(3), "BOTTOM");
  EXPECT_EQ(MapResolver::GetNameMove(4), "Unknow");
  EXPECT_EQ(MapResolver::GetNameMove(-1), "Unknow");
}

// Stages built backwards from a lone player by undoing the solver's own moves, so each has a solution:
// undoing a move along d puts each piece ahead back one cell past the stop of the one before it (the
// player's for the nearest), adds the piece that move removed one cell past the farthest, and puts the
// player back somewhere behind its stop with nothing in between.
class ReverseStageMaker {
 public:
  explicit ReverseStageMaker(uint64_t seed) : rng_(seed) {}

  Map Make(int pieceCount) {
    const int w = rng_.Range(4, 9);
    const int h = rng_.Range(4, 10);
    std::vector<Piece> pieces;
    At player{rng_.Range(0, w), rng_.Range(0, h)};
    for (int attempt = 0; attempt < 40 && static_cast<int>(pieces.size()) < pieceCount; ++attempt) {
      const int code = rng_.Range(0, 4);
      const At d = kSteps[code];
      std::vector<size_t> ahead;
      for (size_t i = 0; i < pieces.size(); ++i) {
        if (Ahead(player, d, pieces[i].at)) ahead.push_back(i);
      }
      std::sort(ahead.begin(), ahead.end(),
                [&](size_t a, size_t b) { return Along(d, pieces[a].at) < Along(d, pieces[b].at); });
      const At farthest = ahead.empty() ? player : pieces[ahead.back()].at;
      const At added{farthest.x + d.x, farthest.y + d.y};
      if (!Inside(added, w, h)) continue;
      // Cells behind the stop with nothing in between.
      std::vector<At> starts;
      for (At c = player; Inside(c, w, h) && ((c.x == player.x && c.y == player.y) || Free(pieces, c));
           c = {c.x - d.x, c.y - d.y}) {
        starts.push_back(c);
      }
      // The piece that stopped nearest came from just past the player's stop, each other one from
      // just past the stop of the piece before it.
      At before = player;
      for (size_t i : ahead) {
        const At stop = pieces[i].at;
        pieces[i].at = {before.x + d.x, before.y + d.y};
        before = stop;
      }
      const int roll = rng_.Range(0, 10);
      const int kind = pieces.empty() || roll < 6 ? 0 : roll < 8 ? 1 : 2;
      pieces.push_back({kind, added});
      player = starts[rng_.Range(0, static_cast<int>(starts.size()))];
    }
    Map map;
    map.width = w;
    map.height = h;
    map.player.x = player.x;
    map.player.y = player.y;
    for (const Piece& p : pieces) {
      if (p.kind == 0) {
        Ball b;
        b.x = p.at.x;
        b.y = p.at.y;
        map.ballsTarget.push_back(b);
      } else if (p.kind == 1) {
        if (!map.holes) map.holes.emplace();
        Hole piece;
        piece.x = p.at.x;
        piece.y = p.at.y;
        map.holes->push_back(piece);
      } else {
        if (!map.obstacles) map.obstacles.emplace();
        Obstacle piece;
        piece.x = p.at.x;
        piece.y = p.at.y;
        map.obstacles->push_back(piece);
      }
    }
    return map;
  }

 private:
  struct Piece {
    int kind;  // 0 ball, 1 hole, 2 obstacle
    At at;
  };
  static constexpr At kSteps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

  static int Along(At d, At c) { return d.x != 0 ? d.x * c.x : d.y * c.y; }
  static bool Ahead(At from, At d, At c) {
    if (d.x != 0) return c.y == from.y && d.x * (c.x - from.x) > 0;
    return c.x == from.x && d.y * (c.y - from.y) > 0;
  }
  static bool Inside(At c, int w, int h) { return c.x >= 0 && c.y >= 0 && c.x < w && c.y < h; }
  static bool Free(const std::vector<Piece>& pieces, At c) {
    return std::none_of(pieces.begin(), pieces.end(),
                        [&](const Piece& p) { return p.at.x == c.x && p.at.y == c.y; });
  }

  engine::Random rng_;
};

TEST(MapResolverTest, MemoryGivesThePlainResultOnRandomSolvableStages) {
  ReverseStageMaker maker(20240601);
  engine::Random extras(77);
  int solvable = 0;
  int stages = 0;
  int64_t plainNodes = 0;
  int64_t rememberingNodes = 0;
  while (solvable < 10000 && stages < 20000) {
    Map stage = maker.Make(1 + stages % 10);
    // Every third stage gets one more ball somewhere, at times on another piece's cell: some of these
    // lose their solution, others change it.
    if (stages % 3 == 2 && stage.ballsTarget.size() < 10) {
      Ball extra;
      extra.x = extras.Range(0, stage.width);
      extra.y = extras.Range(0, stage.height);
      stage.ballsTarget.push_back(extra);
    }
    ++stages;
    int64_t plain = 0;
    int64_t remembering = 0;
    const std::vector<int> expected = Solve(stage, false, &plain);
    ASSERT_EQ(Solve(stage, true, &remembering), expected)
        << "stage " << stages << ": " << OstrevStudio::Models::LevelListJson::WriteMap(stage);
    ASSERT_LE(remembering, plain) << "stage " << stages;
    plainNodes += plain;
    rememberingNodes += remembering;
    if (!expected.empty()) ++solvable;
  }
  EXPECT_EQ(solvable, 10000);
  EXPECT_LT(rememberingNodes, plainNodes);
}

// The player and n target balls on distinct cells of a 6 x 6 board, plus one ball at (100, 100) that no
// line ever reaches: never solvable, so the whole search space is visited.
Map Hopeless(uint64_t seed, int n) {
  engine::Random rng(seed);
  std::vector<At> cells;
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) cells.push_back({x, y});
  }
  for (size_t i = cells.size() - 1; i > 0; --i) {
    std::swap(cells[i], cells[rng.Range(0, static_cast<int>(i) + 1)]);
  }
  std::vector<At> targets(cells.begin() + 1, cells.begin() + 1 + n);
  targets.push_back({100, 100});
  return Stage(cells[0], targets);
}

TEST(MapResolverTest, MemoryCutsTheSearchOfHopelessStages) {
  int64_t worstPlain = 0;
  int64_t worstRemembering = 0;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    const Map stage = Hopeless(seed, 12);
    int64_t plain = 0;
    int64_t remembering = 0;
    EXPECT_TRUE(Solve(stage, false, &plain).empty());
    EXPECT_TRUE(Solve(stage, true, &remembering).empty());
    worstPlain = std::max(worstPlain, plain);
    worstRemembering = std::max(worstRemembering, remembering);
  }
  EXPECT_LT(worstRemembering * 4, worstPlain);
}

TEST(MapResolverTest, NodeBudgetStopsWithAnEmptyResultAndALogLine) {
  const Map stage = Hopeless(3, 12);
  for (bool remember : {false, true}) {
    MapResolver full;
    full.SetRememberFailedStates(remember);
    full.StartResolve(stage, nullptr);
    ASSERT_FALSE(full.lastSearchStopped());
    ASSERT_GT(full.lastNodeCount(), 100);

    MapResolver solver(stage);
    solver.SetRememberFailedStates(remember);
    solver.SetNodeBudget(100);
    engine::LogCapture log;
    engine::Log::SetStderr(false);
    int gameOvers = 0;
    EXPECT_TRUE(solver.StartResolve([&] { ++gameOvers; }).empty());
    engine::Log::SetStderr(true);
    EXPECT_TRUE(solver.lastSearchStopped());
    EXPECT_EQ(solver.lastNodeCount(), 101);  // the state that went past the budget is counted
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(solver.map, stage);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("search stopped"), std::string::npos);
  }
}

TEST(MapResolverTest, NodeBudgetAlsoStopsASolvableSearch) {
  // Up first strands a ball, so the search visits a few states before finding [3, 2, 0].
  const Map stage = Stage({0, 2}, {{2, 3}, {0, 4}, {0, 0}});
  MapResolver solver;
  const std::vector<int> solution = solver.StartResolve(stage, nullptr);
  ASSERT_EQ(solution, (std::vector<int>{3, 2, 0}));
  const int64_t needed = solver.lastNodeCount();
  ASSERT_GT(needed, 2);

  engine::Log::SetStderr(false);
  solver.SetNodeBudget(needed - 1);
  EXPECT_TRUE(solver.StartResolve(stage, nullptr).empty());
  EXPECT_TRUE(solver.lastSearchStopped());
  solver.SetNodeBudget(needed);
  EXPECT_EQ(solver.StartResolve(stage, nullptr), solution);
  EXPECT_FALSE(solver.lastSearchStopped());
  engine::Log::SetStderr(true);
}

// ---- Bounds: no stage a level list may hold takes the search past its memory or its nodes.

TEST(MapResolverBounds, StagesAtTheListLimitsStayWithinTheBudgets) {
  constexpr size_t kMaxBytes = size_t{64} << 20;
  const int64_t nodeLimit = MapResolver::kDefaultWorkBudget / (1 + large_stages::kPieces);
  engine::LogCapture log;
  engine::Log::SetStderr(false);
  for (const auto& [name, stage] : large_stages::Shapes(large_stages::kPieces)) {
    MapResolver solver;
    solver.StartResolve(stage, nullptr);
    EXPECT_LE(solver.lastNodeCount(), nodeLimit + 1) << name;
    EXPECT_LE(solver.memoryBytes(), kMaxBytes) << name;
    // The stored states themselves, at one 16-bit word a cell for the player and every piece.
    const size_t stateBytes = (1 + large_stages::kPieces) * sizeof(uint16_t);
    EXPECT_LE(solver.lastRememberedStates() * stateBytes, MapResolver::kDefaultMemoryBudget) << name;
    if (name == "scattered") {
      // Hopeless: it runs into both the work budget and the memory budget.
      EXPECT_TRUE(solver.lastSearchStopped());
      EXPECT_TRUE(solver.lastMemoryFull());
      EXPECT_EQ(solver.lastNodeCount(), nodeLimit + 1);
    }
  }
  engine::Log::SetStderr(true);
}

TEST(MapResolverBounds, ALaterSearchReleasesTheMemoryOfALargeOne) {
  MapResolver solver;
  engine::Log::SetStderr(false);
  solver.StartResolve(large_stages::Scattered(1, large_stages::kPieces), nullptr);
  engine::Log::SetStderr(true);
  ASSERT_GT(solver.memoryBytes(), size_t{16} << 20);
  EXPECT_EQ(solver.StartResolve(Stage({2, 0}, {{2, 4}}), nullptr), (std::vector<int>{2}));
  EXPECT_LT(solver.memoryBytes(), size_t{2} << 20);
}

TEST(MapResolverBounds, AFullMemoryChangesNoResult) {
  // Room for a handful of states only: the rest are searched again when met, with the same result.
  ReverseStageMaker maker(4711);
  int filled = 0;
  for (int i = 0; i < 1000; ++i) {
    Map stage = maker.Make(3 + i % 7);
    if (i % 2) {
      Ball unreachable;  // in no line ever: the whole search space is visited
      unreachable.x = 100;
      unreachable.y = 100;
      stage.ballsTarget.push_back(unreachable);
    }
    MapResolver plain;
    plain.SetRememberFailedStates(false);
    MapResolver small;
    small.SetMemoryBudget(1024 * 8 + 200);
    ASSERT_EQ(small.StartResolve(stage, nullptr), plain.StartResolve(stage, nullptr))
        << OstrevStudio::Models::LevelListJson::WriteMap(stage);
    filled += small.lastMemoryFull() ? 1 : 0;
    EXPECT_LE(small.lastRememberedStates(), 10u);
  }
  EXPECT_GT(filled, 100) << "the budget was met often enough to matter";
}

TEST(MapResolverBounds, AStageOfMorePiecesThanAListMayHoldIsNotSearched) {
  const Map stage = large_stages::Line(large_stages::kPieces + 1);
  MapResolver solver;
  engine::LogCapture log;
  engine::Log::SetStderr(false);
  int gameOvers = 0;
  EXPECT_TRUE(solver.StartResolve(stage, [&] { ++gameOvers; }).empty());
  engine::Log::SetStderr(true);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(solver.lastNodeCount(), 0);
  EXPECT_TRUE(solver.lastSearchStopped());
  EXPECT_TRUE(log.Contains("a stage of 513 pieces has more than a level list may hold"));
  EXPECT_EQ(solver.map, stage) << "the copy is untouched";
}

TEST(MapResolverTest, PiecesAtNegativeCellsCannotLoopTheSearch) {
  // A piece left of the board is "removed" to (-1, -1) with the player reaching column -1, where the
  // removed piece lies below it in every later state.
  for (bool remember : {false, true}) {
    EXPECT_TRUE(Solve(Stage({0, 3}, {{-2, 3}, {5, 5}}), remember).empty());
  }
}

}  // namespace
