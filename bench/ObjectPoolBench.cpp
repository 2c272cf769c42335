// The object pool's spawn cost against the pool's size. A spawn must cost the same however many
// instances the pool already holds, so N spawns cost N times one: the goal is that 40,000 spawns take
// about 4 times as long as 10,000 (the reported complexity is O(N); time_per_spawn stays flat).
//   BM_SpawnNew/N: N spawns of a dot template into an empty pool, every one a new instance (the first
//     board of a stage: its dot grid).
//   BM_SpawnReused/N: with N instances made and all recycled (untimed), spawn N again, every one reused
//     (each later board).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/SpriteRenderer.h"

namespace {

engine::GameObject* DotTemplate(engine::Engine& engine) {
  engine::GameObject* dot = engine.CreateTemplate("Dot");
  dot->AddComponent<engine::SpriteRenderer>();
  return dot;
}

void SpawnGrid(engine::ObjectPool& pool, const engine::GameObject* dot, int count) {
  for (int i = 0; i < count; ++i)
    benchmark::DoNotOptimize(pool.Spawn(dot, {static_cast<float>(i % 200), static_cast<float>(i / 200), 0}));
}

void BM_SpawnNew(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>();
    const engine::GameObject* dot = DotTemplate(*engine);
    state.ResumeTiming();
    SpawnGrid(engine->pool(), dot, count);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(count);
  state.counters["time_per_spawn"] = benchmark::Counter(static_cast<double>(count),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpawnNew)->Arg(10'000)->Arg(40'000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_SpawnReused(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Engine engine;
  const engine::GameObject* dot = DotTemplate(engine);
  SpawnGrid(engine.pool(), dot, count);
  for (auto _ : state) {
    state.PauseTiming();
    engine.pool().RecycleAll(dot);
    state.ResumeTiming();
    SpawnGrid(engine.pool(), dot, count);
  }
  state.SetComplexityN(count);
  state.counters["time_per_spawn"] = benchmark::Counter(static_cast<double>(count),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpawnReused)->Arg(10'000)->Arg(40'000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
