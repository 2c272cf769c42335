// The hint solver's cost. Counters carry the results (run with --benchmark_format=json for a script):
//   BM_ShippedStages: total_ms (all stages of the built-in level list, one pass), worst_stage_ms and
//     worst_stage_nodes (the slowest single stage), stages. Goal: worst under 1 ms, total under 50 ms.
//   BM_HopelessStages/N/memory: the worst of 300 seeded boards with no solution (the player and N balls
//     on distinct cells of a 6 x 6 board, plus a ball at (100, 100) that no line reaches), searched
//     with memory 1 or without 0: worst_nodes, worst_ms and mean_ms (each board's best of three passes). Goal at N = 20: with memory at least
//     20 times fewer nodes than without, and under 20 ms.
//   BM_LargestStages/shape: one search with the default budgets on a stage at the level list's limits
//     (64 x 64 cells, 512 pieces) in the shapes of tests/gameplay/support/LargeStages.h: ms, nodes,
//     remembered (failed states stored), memory_mb (what the solver holds after the search, its peak).
//     Goal for every shape: under 500 ms and under 64 MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "gameplay/models/LevelListJson.h"
#include "gameplay/solver/MapResolver.h"
#include "tests/gameplay/support/LargeStages.h"

namespace {

using OstrevStudio::Models::Ball;
using OstrevStudio::Models::Map;
using OstrevStudio::Scripts::MapResolver;
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::optional<std::vector<Map>> ShippedStages() {
  std::ifstream in(std::string(KNOCKROLL_DATA_DIR) + "/Levels/levels.json");
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  auto levels = OstrevStudio::Models::LevelListJson::Read(text.str());
  if (!levels) return std::nullopt;
  std::vector<Map> stages;
  for (const auto& level : *levels) stages.insert(stages.end(), level.maps.begin(), level.maps.end());
  return stages;
}

void BM_ShippedStages(benchmark::State& state) {
  const std::optional<std::vector<Map>> stages = ShippedStages();
  if (!stages) {
    state.SkipWithError("data/Levels/levels.json is missing or unreadable");
    return;
  }
  // One solver for every stage, as the level controller keeps one.
  MapResolver solver;
  std::vector<double> stageMs(stages->size(), 0.0);
  int64_t worstNodes = 0;
  double totalMs = 0;
  int64_t passes = 0;
  for (auto _ : state) {
    const Clock::time_point passStart = Clock::now();
    for (size_t i = 0; i < stages->size(); ++i) {
      const Clock::time_point start = Clock::now();
      benchmark::DoNotOptimize(solver.StartResolve((*stages)[i], nullptr));
      stageMs[i] += MillisecondsSince(start);
      worstNodes = std::max(worstNodes, solver.lastNodeCount());
    }
    totalMs += MillisecondsSince(passStart);
    ++passes;
  }
  const double worst = *std::max_element(stageMs.begin(), stageMs.end()) / static_cast<double>(passes);
  state.counters["total_ms"] = totalMs / static_cast<double>(passes);
  state.counters["worst_stage_ms"] = worst;
  state.counters["worst_stage_nodes"] = static_cast<double>(worstNodes);
  state.counters["stages"] = static_cast<double>(stages->size());
}
BENCHMARK(BM_ShippedStages)->Unit(benchmark::kMillisecond)->MinTime(1.0);

Map Hopeless(uint64_t seed, int n) {
  engine::Random rng(seed);
  std::vector<std::pair<int, int>> cells;
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) cells.push_back({x, y});
  }
  for (size_t i = cells.size() - 1; i > 0; --i) {
    std::swap(cells[i], cells[rng.Range(0, static_cast<int>(i) + 1)]);
  }
  Map map;
  map.width = 6;
  map.height = 6;
  map.player.x = cells[0].first;
  map.player.y = cells[0].second;
  for (int i = 1; i <= n; ++i) {
    Ball ball;
    ball.x = cells[i].first;
    ball.y = cells[i].second;
    map.ballsTarget.push_back(ball);
  }
  Ball unreachable;
  unreachable.x = 100;
  unreachable.y = 100;
  map.ballsTarget.push_back(unreachable);
  return map;
}

void BM_HopelessStages(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool memory = state.range(1) != 0;
  constexpr int kBoards = 300;
  std::vector<Map> boards;
  for (int seed = 1; seed <= kBoards; ++seed) boards.push_back(Hopeless(static_cast<uint64_t>(seed), n));

  MapResolver solver;
  solver.SetRememberFailedStates(memory);
  solver.SetNodeBudget(std::numeric_limits<int64_t>::max());
  solver.SetWorkBudget(std::numeric_limits<int64_t>::max());
  // Each board's time is its best over the passes, so one busy moment of the machine does not stand in
  // for the search's cost.
  std::vector<double> bestMs(boards.size(), std::numeric_limits<double>::max());
  int64_t worstNodes = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < boards.size(); ++i) {
      const Clock::time_point start = Clock::now();
      benchmark::DoNotOptimize(solver.StartResolve(boards[i], nullptr));
      bestMs[i] = std::min(bestMs[i], MillisecondsSince(start));
      worstNodes = std::max(worstNodes, solver.lastNodeCount());
    }
  }
  double totalMs = 0;
  for (double ms : bestMs) totalMs += ms;
  state.counters["worst_nodes"] = static_cast<double>(worstNodes);
  state.counters["worst_ms"] = *std::max_element(bestMs.begin(), bestMs.end());
  state.counters["mean_ms"] = totalMs / static_cast<double>(kBoards);
}
BENCHMARK(BM_HopelessStages)
    ->ArgNames({"N", "memory"})
    ->ArgsProduct({{8, 12, 16, 20}, {0, 1}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_LargestStages(benchmark::State& state) {
  const auto shapes = large_stages::Shapes(large_stages::kPieces);
  const auto& [name, stage] = shapes[static_cast<size_t>(state.range(0))];
  state.SetLabel(name);
  // The worst of the passes, each with a new solver as at the scene's first spawn.
  double ms = 0, nodes = 0, remembered = 0, memoryMb = 0;
  for (auto _ : state) {
    MapResolver solver;
    const Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(solver.StartResolve(stage, nullptr));
    ms = std::max(ms, MillisecondsSince(start));
    nodes = std::max(nodes, static_cast<double>(solver.lastNodeCount()));
    remembered = std::max(remembered, static_cast<double>(solver.lastRememberedStates()));
    memoryMb = std::max(memoryMb, static_cast<double>(solver.memoryBytes()) / (1 << 20));
  }
  state.counters["ms"] = ms;
  state.counters["nodes"] = nodes;
  state.counters["remembered"] = remembered;
  state.counters["memory_mb"] = memoryMb;
}
BENCHMARK(BM_LargestStages)->DenseRange(0, 5)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
